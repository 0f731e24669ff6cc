#include "picture/full_write.h"

#include <unistd.h>

#include <cerrno>

bool write_fully(int fd, const char* bytes, std::size_t n) {
    while (n > 0) {
        ssize_t done = write(fd, bytes, n);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (done == 0) {  // nothing taken and no reason given: as good as a full disk
            errno = ENOSPC;
            return false;
        }
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}
