#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <string>

#include "picture/disk_names.h"
#include "picture/file_names.h"
#include "picture/save_picture.h"

namespace {

constexpr std::size_t BASE_FIELD = 8;
constexpr std::size_t EXTENSION_FIELD = 3;

bool is_ordinary_file(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A name part blank-padded to its field, as a directory search compares it. In a pattern
// '*' turns the rest of the field into '?'.
std::string field(const std::string& text, std::size_t width, bool pattern) {
    std::string out;
    for (char c : text) {
        if (out.size() == width) break;
        if (pattern && c == '*') {
            out.append(width - out.size(), '?');
            break;
        }
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    out.append(width - out.size(), ' ');
    return out;
}

bool fields_match(const std::string& pattern, const std::string& name) {
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

// Base and extension fields of a name, the extension without its dot.
std::string name_fields(const std::string& base, const std::string& extension, bool pattern) {
    std::string ext = extension.empty() ? extension : extension.substr(1);
    return field(base, BASE_FIELD, pattern) + field(ext, EXTENSION_FIELD, pattern);
}

std::string host_directory(const NameParts& parts) {
    std::string dir = parts.directory;
    for (char& c : dir)
        if (c == '\\') c = '/';
    return dir;
}

}  // namespace

bool file_exists(const char* path) {
    NameParts parts = split_name(path);
    std::string dir = disk_name(host_directory(parts).c_str());
    std::string name = parts.base + parts.extension;
    if (name.find_first_of("*?") == std::string::npos) {
        // Without wildcards the name is looked up as written (after the leading blanks).
        const char* p = path;
        while (*p == ' ') ++p;
        std::string exact = disk_name(p);
        for (char& c : exact)
            if (c == '\\') c = '/';
        return !exact.empty() && is_ordinary_file(exact);
    }

    std::string wanted = name_fields(parts.base, parts.extension, true);
    DIR* listing = opendir(dir.empty() ? "." : dir.c_str());
    if (!listing) return false;
    bool found = false;
    while (dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.') continue;  // "." and "..", and hidden files
        NameParts candidate = split_name(sjis_name(entry->d_name).sjis.c_str());
        if (!fields_match(wanted, name_fields(candidate.base, candidate.extension, false))) continue;
        if (is_ordinary_file(dir + entry->d_name)) {
            found = true;
            break;
        }
    }
    closedir(listing);
    return found;
}
