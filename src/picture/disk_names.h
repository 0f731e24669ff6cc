#pragma once
// File names cross the file system's edge here: the program holds them in Shift JIS, the
// file system in UTF-8.
#include <string>

// The file system's form of a Shift JIS name; empty when the bytes are not Shift JIS, so that
// opening it fails instead of reaching some other file.
std::string disk_name(const char* sjis);

struct ShownName {
    std::string sjis;    // characters without a Shift JIS form (or stray bytes) become '?'
    bool exact = false;  // sjis turns back into the very same name on disk
};

// The Shift JIS form of a name read from the file system.
ShownName sjis_name(const char* disk);
