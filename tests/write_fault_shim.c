/* Preloaded into the program by tests: writes to one file fail as on a full or failing disk.
 *   VELDOR_FAULT        ENOSPC or EIO (the error of the failing writes), or KILL (the process
 *                       is killed instead, as by a crash, after the bytes that still fit)
 *   VELDOR_FAULT_FILE   the file's name (its last path part), or its beginning followed by
 *                       '*'; other files are not touched
 *   VELDOR_FAULT_AFTER  how many bytes still go through; the write that crosses the limit is
 *                       cut short there, every later one fails
 *   VELDOR_NO_LOCKS     when set, flock() fails with ENOLCK, as on a file system without locks
 * glibc's own stdio does not go through this write(), so only direct writes are caught. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

int flock(int fd, int operation) {
    static int (*real_flock)(int, int);
    if (!real_flock) real_flock = (int (*)(int, int))dlsym(RTLD_NEXT, "flock");
    if (getenv("VELDOR_NO_LOCKS")) {
        errno = ENOLCK;
        return -1;
    }
    return real_flock(fd, operation);
}

static long long written;

static int is_fault_file(int fd) {
    const char* wanted = getenv("VELDOR_FAULT_FILE");
    if (!wanted) return 0;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 0) return 0;
    path[n] = '\0';
    const char* base = strrchr(path, '/');
    base = base ? base + 1 : path;
    size_t length = strlen(wanted);
    if (length > 0 && wanted[length - 1] == '*') return strncmp(base, wanted, length - 1) == 0;
    return strcmp(base, wanted) == 0;
}

ssize_t write(int fd, const void* buf, size_t n) {
    static ssize_t (*real_write)(int, const void*, size_t);
    if (!real_write) real_write = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    const char* mode = getenv("VELDOR_FAULT");
    if (!mode || !is_fault_file(fd)) return real_write(fd, buf, n);

    const char* after = getenv("VELDOR_FAULT_AFTER");
    long long room = (after ? atoll(after) : 0) - written;
    if (room < (long long)n) {
        if (strcmp(mode, "KILL") == 0) {
            if (room > 0) real_write(fd, buf, (size_t)room);
            raise(SIGKILL);
        }
        if (room <= 0) {
            errno = strcmp(mode, "EIO") == 0 ? EIO : ENOSPC;
            return -1;
        }
        n = (size_t)room;
    }
    ssize_t done = real_write(fd, buf, n);
    if (done > 0) written += done;
    return done;
}
