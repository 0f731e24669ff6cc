#pragma once
// Splitting a path into its MS-DOS parts, with the 8.3 cut.
#include <string>

struct NameParts {
    std::string drive;      // "A:" or empty
    std::string directory;  // up to and including the last separator
    std::string base;       // at most 8 characters
    std::string extension;  // the dot and at most 3 characters, or empty
};

// Leading blanks are skipped; '\\' and '/' both separate directories.
NameParts split_name(const char* path);
