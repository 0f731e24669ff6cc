/*
 * Puts new content under a temporary name and swaps it in with one rename. The caller writes to
 * r.fd between begin_replacement and finish_replacement, and the Replacement carries names, mode
 * and descriptor from one to the other. Once begin_replacement succeeds, finish_replacement must
 * follow even after a failed write, since it closes the descriptor and removes the leftover.
 */
#include "picture/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// The directory part of a path with its separator, or "" for the current directory.
std::string directory_of(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The rename reaches the disk only with its directory.
void sync_directory(const std::string& dir) {
    int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

mode_t new_file_mode() {
    // The umask can only be read by setting it, so it is put back at once; 022 gives mode 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool may_replace(const struct stat& existing) {
    return S_ISREG(existing.st_mode) && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool begin_replacement(const std::string& target, const struct stat* existing, const char* prefix,
                       Replacement& r) {
    r.target = target;
    r.mode = existing ? (existing->st_mode & 07777) : new_file_mode();
    r.temporary = directory_of(target) + prefix + "-XXXXXX";
    // mkstemp overwrites the X's in place, so r.temporary then names the real file.
    r.fd = mkstemp(r.temporary.data());
    return r.fd >= 0;
}

Replaced finish_replacement(Replacement& r, bool written) {
    Replaced result = Replaced::yes;
    if (!written || fchmod(r.fd, r.mode) != 0 || fsync(r.fd) != 0) result = Replaced::not_written;
    // Saved here because close and unlink may change errno.
    int error = errno;
    if (close(r.fd) != 0 && result == Replaced::yes) {
        result = Replaced::not_written;
        error = errno;
    }
    r.fd = -1;
    if (result == Replaced::yes && std::rename(r.temporary.c_str(), r.target.c_str()) != 0) {
        result = Replaced::not_renamed;
        error = errno;
    }
    if (result != Replaced::yes) {
        unlink(r.temporary.c_str());
        errno = error;
        return result;
    }
    sync_directory(directory_of(r.target));
    return result;
}
