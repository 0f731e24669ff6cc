#pragma once
// The entries of one directory as the file selector lists them.
#include <string>
#include <vector>

constexpr char NAME_CUT_MARK = '~';

struct DirectoryEntry {
    std::string disk_name;  // as the file system spells it, for opening
    std::string shown;      // Shift JIS, at most 14 bytes; a directory as "<NAME>"
    bool directory = false;
    bool marked = false;    // shown cut, or not in its own spelling
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;  // local time
    long long size = 0;     // 0 for a directory
};

// The shown form of a name from the file system: a file as base and extension of at most 8
// and 5 bytes, a directory as "<" name ">" with at most 8; a part that is cut, or a name with
// characters that have no Shift JIS form ('?' then), ends its base in NAME_CUT_MARK.
std::string shown_name(const std::string& disk_name, bool directory, bool* marked = nullptr);

// "." and "..", the other subdirectories, then the ordinary files whose names end in "." and
// the (Shift JIS) extension, without regard to case and with '*' and '?' as wildcards; each
// group in name order. Other names beginning with a dot are hidden. A directory that cannot
// be read gives no entries.
std::vector<DirectoryEntry> list_directory(const std::string& path, const char* extension);
