#include "files/pck_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <string>

namespace {

bool read_exactly(int fd, u8* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t got = read(fd, out + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool write_exactly(int fd, const u8* data, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t put = write(fd, data + done, n - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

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
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::size_t pck_image_size(std::size_t width, std::size_t height) {
    return PCK_HEADER_BYTES + (width + 7) / 8 * height * 3;
}

PckRead read_pck_image(int fd, PckImage& image) {
    image = PckImage{};
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return PckRead::not_read;
    if (info.st_size == 0) return PckRead::empty;
    const auto length = static_cast<std::size_t>(info.st_size);
    if (length < PCK_HEADER_BYTES) return PckRead::too_short;

    u8 header[PCK_HEADER_BYTES];
    if (lseek(fd, 0, SEEK_SET) != 0 || !read_exactly(fd, header, PCK_HEADER_BYTES))
        return PckRead::not_read;
    const std::size_t width = header[0] | header[1] << 8;
    const std::size_t height = header[2] | header[3] << 8;
    if (width == 0 || height == 0 || pck_image_size(width, height) != length)
        return PckRead::wrong_size;

    std::unique_ptr<u8[]> bytes(new (std::nothrow) u8[length]);
    if (!bytes) return PckRead::no_memory;
    for (std::size_t i = 0; i < PCK_HEADER_BYTES; ++i) bytes[i] = header[i];
    if (!read_exactly(fd, bytes.get() + PCK_HEADER_BYTES, length - PCK_HEADER_BYTES))
        return PckRead::not_read;  // the file shrank while it was read
    image.bytes = std::move(bytes);
    image.size = length;
    return PckRead::ok;
}

PckWrite write_pck_image(const char* path, const u8* bytes, std::size_t size) {
    // An existing target without any write permission stands for a read-only file: it is
    // not replaced, even for a user (root) whom the permissions would not stop.
    if (path[0] == '\0') return PckWrite::not_created;
    struct stat info;
    const bool exists = stat(path, &info) == 0;
    if (exists && (!S_ISREG(info.st_mode) || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0))
        return PckWrite::not_created;
    const mode_t mode = exists ? (info.st_mode & 07777) : new_file_mode();

    const std::string dir = directory_of(path);
    std::string temp = dir + "veldor-pck-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return PckWrite::not_created;
    bool ok = write_exactly(fd, bytes, size) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return PckWrite::not_written;
    }
    sync_directory(dir);
    return PckWrite::written;
}
