#pragma once
// Replacing a file whole or not at all: the new content goes into a temporary file beside the
// target (so the rename stays on one file system), which takes the target's place only once
// it is complete and on disk. Until then the target is byte for byte what it was.
#include <sys/stat.h>

#include <string>

// An existing file may be replaced when it is a regular file with some write permission; one
// without any stands for a read-only file and is refused even for root, whom the permissions
// would not stop.
bool may_replace(const struct stat& existing);

struct Replacement {
    std::string target;
    std::string temporary;
    int fd = -1;       // the temporary file, open for writing
    mode_t mode = 0;   // the target's permissions, or a new file's under the umask
};

// Creates the temporary file beside target, named after prefix. existing is the target's
// stat, or null when there is none yet. False with errno set when it cannot be created.
bool begin_replacement(const std::string& target, const struct stat* existing, const char* prefix,
                       Replacement& r);
enum class Replaced { yes, not_written, not_renamed };

// With written true: gives the temporary file its mode, syncs and closes it, renames it over
// the target and syncs the directory. Unless the answer is yes (always with written false) the
// temporary file is removed, the target is untouched, and errno tells the first failure.
Replaced finish_replacement(Replacement& r, bool written);
