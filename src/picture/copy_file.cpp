#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <new>

#include "picture/save_picture.h"

namespace {

constexpr std::size_t COPY_BLOCK = 10000;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

int copy_file(const char* source, const char* destination) {
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[COPY_BLOCK]);
    if (!buffer) return 1;
    File in(std::fopen(source, "rb"));
    if (!in) return 2;
    File out(std::fopen(destination, "wb"));
    if (!out) return 3;

    std::size_t got;
    do {
        got = std::fread(buffer.get(), 1, COPY_BLOCK, in.get());
        // A short write (a full disk) would leave a cut copy that looks complete.
        if (std::fwrite(buffer.get(), 1, got, out.get()) != got) return 3;
    } while (got == COPY_BLOCK);
    if (std::ferror(in.get())) return 2;
    if (std::fflush(out.get()) != 0) return 3;

    // The time goes on after the last write, or the buffered bytes would renew it.
    struct stat info;
    if (fstat(fileno(in.get()), &info) == 0) {
        struct timespec times[2] = {info.st_atim, info.st_mtim};
        futimens(fileno(out.get()), times);
    }
    if (std::fclose(out.release()) != 0) return 3;
    return 0;
}
