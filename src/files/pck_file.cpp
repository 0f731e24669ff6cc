/*
 * Moves a whole PCK image, header included, between a file and one block of memory. Reading tests
 * the file in stages, kind, length, header and then content, and stops at the first stage that
 * fails; the caller keeps the descriptor and closes it. Writing fills a replacement for the target
 * and reports whether it took the target's place.
 */
#include "files/pck_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <string>

#include "picture/file_replacement.h"
#include "picture/full_write.h"

namespace {

// read may deliver fewer bytes than asked, so the loop goes on until n are in. An interrupted call
// is repeated; an end of file before n bytes counts as failure.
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

}  // namespace

// Each plane row is rounded up to whole bytes: 9 x 2 dots need 2 bytes a row, so 4 + 2 * 2 * 3 =
// 16.
std::size_t pck_image_size(std::size_t width, std::size_t height) {
    return PCK_HEADER_BYTES + (width + 7) / 8 * height * 3;
}

PckRead read_pck_image(int fd, PckImage& image) {
    // Emptied first, so that a result other than ok leaves no bytes and size 0.
    image = PckImage{};
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return PckRead::not_read;
    if (info.st_size == 0) return PckRead::empty;
    const auto length = static_cast<std::size_t>(info.st_size);
    if (length < PCK_HEADER_BYTES) return PckRead::too_short;

    u8 header[PCK_HEADER_BYTES];
    // The caller may have moved the file offset, so reading starts from an explicit 0.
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
    if (path[0] == '\0') return PckWrite::not_created;
    struct stat info;
    const bool exists = stat(path, &info) == 0;
    if (exists && !may_replace(info)) return PckWrite::not_created;
    Replacement r;
    if (!begin_replacement(path, exists ? &info : nullptr, "veldor-pck", r))
        return PckWrite::not_created;
    bool written = write_fully(r.fd, reinterpret_cast<const char*>(bytes), size);
    return finish_replacement(r, written) == Replaced::yes ? PckWrite::written
                                                           : PckWrite::not_written;
}
