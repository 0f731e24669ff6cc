// Arbitrary names through the save dialog's name handling: split_name keeps its limits,
// never cuts a double-byte character and gives back the same parts for the name it made;
// the wildcard match of file_exists finds a file under its own name with a '?' in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "picture/disk_names.h"
#include "picture/file_names.h"
// The matching helpers are file-local: the fuzzer takes them with the file itself.
#include "picture/file_exists.cpp"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

void require(bool ok) {
    if (!ok) std::abort();
}

bool lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Whether the text, read character by character, ends in a lead byte without its second.
bool ends_in_half(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (lead_byte(static_cast<unsigned char>(text[i]))) {
            if (i + 1 == text.size()) return true;
            i += 2;
        } else {
            ++i;
        }
    }
    return false;
}

// Whether the last character (not the second byte of a pair) is a directory separator.
bool ends_in_separator(const std::string& text) {
    std::size_t i = 0;
    std::size_t last = std::string::npos;
    while (i < text.size()) {
        last = i;
        i += lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    return last != std::string::npos && last + 1 == text.size() &&
           (text[last] == '\\' || text[last] == '/');
}

bool same(const NameParts& a, const NameParts& b) {
    return a.drive == b.drive && a.directory == b.directory && a.base == b.base &&
           a.extension == b.extension;
}

void check_split(const std::string& path) {
    NameParts p = split_name(path.c_str());
    std::string rest = path.substr(path.find_first_not_of(' ') == std::string::npos
                                       ? path.size()
                                       : path.find_first_not_of(' '));
    require(p.drive.empty() || (p.drive.size() == 2 && p.drive[1] == ':'));
    require(p.directory.size() <= 65 && p.base.size() <= 8 && p.extension.size() <= 4);
    require(p.extension.empty() || p.extension[0] == '.');
    require(rest.compare(0, p.drive.size() + p.directory.size(), p.drive + p.directory) == 0);
    std::size_t from = p.drive.size() + p.directory.size();
    require(rest.find(p.base + p.extension, from) != std::string::npos ||
            (rest.find(p.base, from) != std::string::npos &&
             rest.find(p.extension, from + p.base.size()) != std::string::npos));
    // A part ends in half a character only where the whole name does.
    require(!ends_in_half(p.directory));
    if (ends_in_half(p.base)) require(p.extension.empty() && ends_in_half(rest));
    if (ends_in_half(p.extension)) require(ends_in_half(rest));

    if (p.directory.empty() || ends_in_separator(p.directory)) {
        std::string joined = p.drive + p.directory + p.base + p.extension;
        require(same(split_name(joined.c_str()), p));
    }
}

// Name fields are always their full width, and a name matches itself as a pattern, in
// either case and with a character made '?'.
void check_fields(const std::string& name) {
    NameParts n = split_name(name.c_str());
    std::string fields = name_fields(n.base, n.extension, false);
    require(fields.size() == BASE_FIELD + EXTENSION_FIELD);
    std::string pattern = name_fields(n.base, n.extension, true);
    require(pattern.size() == BASE_FIELD + EXTENSION_FIELD);
    if ((n.base + n.extension).find_first_of("*?") != std::string::npos) return;
    require(fields_match(pattern, fields));
    std::string lower = n.base;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    require(fields_match(name_fields(lower, n.extension, true), fields));
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::string one = pattern;
        one[i] = '?';
        require(fields_match(one, fields));
    }
    require(fields_match(name_fields("*", ".*", true), fields));
}

// The name as a file in an empty directory; looked up with its first character made '?'.
void check_lookup(const std::string& name) {
    if (name.empty() || name.size() > 200 || name[0] == '.' || name[0] == ' ' ||
        name.find_first_of(std::string("/\\*?:\0", 6)) != std::string::npos)
        return;
    NameParts n = split_name(name.c_str());
    // Only a name that is its own 8.3 form is found by a pattern built from it.
    if (n.base + n.extension != name || n.base.empty() ||
        lead_byte(static_cast<unsigned char>(name[0])))
        return;
    // Names reach the disk in UTF-8; bytes that are no Shift JIS name no file. A pattern is
    // matched against the names read back, so only a name that comes back as itself is
    // found by one (CP932 has two codes for some characters).
    const std::string on_disk = disk_name(name.c_str());
    if (on_disk.empty() || sjis_name(on_disk.c_str()).sjis != name) return;
    const fs::path& scratch = scratch_dir();
    fs::path file = scratch / on_disk;
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    fs::create_directory(scratch, ignored);
    { std::ofstream(file, std::ios::binary).put('x'); }
    if (!fs::is_regular_file(file, ignored)) return;
    std::string pattern = scratch.string() + "/?" + name.substr(1);
    if (split_name(pattern.c_str()).directory.size() >= 65) return;  // a long TMPDIR is cut
    require(file_exists(pattern.c_str()));
    require(file_exists((scratch.string() + "/" + name).c_str()));
    fs::remove(file, ignored);
    require(!file_exists(pattern.c_str()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    make_scratch_dir("file_names_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::strlen(text.c_str()));  // a name ends at its NUL
    check_split(text);
    check_fields(text);
    check_lookup(text);
    // A name given to the lookup as typed: whatever it says, no crash.
    if (text.find("..") == std::string::npos && (text.empty() || text[0] != '/'))
        file_exists((scratch_dir().string() + "/" + text).c_str());
    return 0;
}
