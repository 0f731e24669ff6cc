/*
 * Lists a directory for display: its subdirectories and the regular files with one extension,
 * sorted, with size and time. Each entry keeps its full disk name beside a short Shift JIS one,
 * because the short form may be cut or inexact and cannot stand for the file. list_directory
 * filters the entries, shown_name makes the short form, and before sets the order.
 */
#include "files/directory_listing.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

#include "editor/sjis_text.h"
#include "picture/disk_names.h"

namespace {

constexpr std::size_t BASE_FIELD = 8;
constexpr std::size_t EXTENSION_FIELD = 5;

// At most `field` bytes of a Shift JIS text, never half a character; with `mark`, or when it
// has to be cut, the last byte kept is the cut mark, and `marked` is set.
std::string fit(const std::string& text, std::size_t field, bool mark, bool& marked) {
    // The flag is set but never cleared here, so one flag can collect the result of several calls.
    if (!mark && text.size() <= field) return text;
    marked = true;
    // In a field of 8, ten ASCII bytes keep 7 and the mark. Five double-byte characters keep 6,
    // since byte 7 would split the fourth.
    std::size_t keep = sjis_char_boundary(text.c_str(), std::min(text.size(), field - 1));
    return text.substr(0, keep) + NAME_CUT_MARK;
}

// Sort groups: ".", "..", other directories, then files.
int rank(const DirectoryEntry& e) {
    if (!e.directory) return 3;
    if (e.disk_name == ".") return 0;
    if (e.disk_name == "..") return 1;
    return 2;
}

// Name order without regard to ASCII case; names equal that way in byte order.
bool before(const DirectoryEntry& a, const DirectoryEntry& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    const std::string& x = a.disk_name;
    const std::string& y = b.disk_name;
    auto fold = [](unsigned char c) { return std::tolower(c); };
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        // tolower needs a non-negative value, and bytes of 0x80 and up may be negative as plain
        // char.
        int cx = fold(static_cast<unsigned char>(x[i])), cy = fold(static_cast<unsigned char>(y[i]));
        if (cx != cy) return cx < cy;
    }
    // One name is the start of the other here: "ab" comes before "abc".
    if (x.size() != y.size()) return x.size() < y.size();
    return x < y;
}

bool hidden(const char* name) {
    return name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

void set_time(DirectoryEntry& e, std::time_t when) {
    std::tm t{};
    // On failure the entry keeps the time fields it had.
    if (!localtime_r(&when, &t)) return;
    e.year = t.tm_year + 1900;
    e.month = t.tm_mon + 1;
    e.day = t.tm_mday;
    e.hour = t.tm_hour;
    e.minute = t.tm_min;
    e.second = t.tm_sec;
}

}  // namespace

std::string shown_name(const std::string& disk_name, bool directory, bool* marked) {
    if (marked) *marked = false;
    if (disk_name == "." || disk_name == "..") return "<" + disk_name + ">";
    ShownName name = sjis_name(disk_name.c_str());
    const bool mark = !name.exact;
    bool cut = false;
    std::string shown;
    // A dot is never the second byte of a Shift JIS character.
    std::size_t dot = directory ? std::string::npos : name.sjis.rfind('.');
    // A twelve-letter base with extension "fig" becomes seven letters, the mark and ".fig". An
    // inexact conversion is marked on the base, not on the extension. The brackets of a directory
    // come on top of its 8 bytes.
    if (directory)
        shown = "<" + fit(name.sjis, BASE_FIELD, mark, cut) + ">";
    else if (dot == std::string::npos || dot == 0)
        shown = fit(name.sjis, BASE_FIELD, mark, cut);
    else
        shown = fit(name.sjis.substr(0, dot), BASE_FIELD, mark, cut) + "." +
                fit(name.sjis.substr(dot + 1), EXTENSION_FIELD, false, cut);
    if (marked) *marked = cut;
    return shown;
}

std::vector<DirectoryEntry> list_directory(const std::string& path, const char* extension) {
    std::vector<DirectoryEntry> entries;
    const std::string pattern = "*." + disk_name(extension);
    DIR* dir = opendir(path.empty() ? "." : path.c_str());
    // A directory that cannot be opened gives an empty list, not an error.
    if (!dir) return entries;
    // An empty path stays empty, so names resolve against the current directory; "/a" becomes
    // "/a/".
    const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
    while (const dirent* d = readdir(dir)) {
        if (hidden(d->d_name)) continue;
        struct stat info;
        if (stat((prefix + d->d_name).c_str(), &info) != 0) continue;  // a dangling link, say
        DirectoryEntry e;
        e.disk_name = d->d_name;
        // stat follows links, so a link to a directory counts as one. Directories skip the
        // extension test, which ignores case for files.
        if (S_ISDIR(info.st_mode)) {
            e.directory = true;
        } else if (!S_ISREG(info.st_mode) ||
                   fnmatch(pattern.c_str(), d->d_name, FNM_CASEFOLD | FNM_NOESCAPE) != 0) {
            continue;
        } else {
            e.size = static_cast<long long>(info.st_size);
        }
        e.shown = shown_name(e.disk_name, e.directory, &e.marked);
        set_time(e, info.st_mtime);
        entries.push_back(std::move(e));
    }
    closedir(dir);
    // readdir promises no order.
    std::sort(entries.begin(), entries.end(), before);
    return entries;
}
