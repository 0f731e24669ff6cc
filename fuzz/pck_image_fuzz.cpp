// Arbitrary bytes as a PCK file: the reader takes exactly the files whose length fits their
// header and gives back their bytes; such an image put anywhere changes the dots of its
// rectangle on the screen, as the file has them, and no dot outside it.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/pck_file.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "scratch_dir.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

// Works out the verdict from header and length, apart from the reader under test. Width and height
// are stored low byte first; rows are padded to whole bytes and stored once per plane. A 10 by 2
// image thus needs 4 + 2 * 2 * 3 = 16 bytes; one more or less is wrong_size.
PckRead expected_result(const std::string& file) {
    if (file.empty()) return PckRead::empty;
    if (file.size() < PCK_HEADER_BYTES) return PckRead::too_short;
    const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<u8>(file[i])); };
    const std::size_t width = byte(0) | byte(1) << 8, height = byte(2) | byte(3) << 8;
    if (width == 0 || height == 0) return PckRead::wrong_size;
    return file.size() == 4 + (width + 7) / 8 * height * 3 ? PckRead::ok : PckRead::wrong_size;
}

// The leftmost dot of a byte is its highest bit: x = 9 reads byte 1 with mask 0x40.
bool plane_bit(int plane, int x, int y) {
    return machine().gr.planes[plane][y][x >> 3] & (0x80 >> (x & 7));
}

// What the screen dot (x, y) of plane p must hold after the image went to (left, top).
bool wanted_bit(const u8* image, int left, int top, int p, int x, int y, const Machine& before) {
    const int width = image[0] | image[1] << 8, height = image[2] | image[3] << 8;
    const long dx = static_cast<long>(x) - left, dy = static_cast<long>(y) - top;
    if (dx < 0 || dy < 0 || dx >= width || dy >= height)
        return before.gr.planes[p][y][x >> 3] & (0x80 >> (x & 7));
    const std::size_t row_bytes = (static_cast<std::size_t>(width) + 7) / 8;
    // A picture row holds its three plane rows one after another, hence dy * 3 + p. In an image 10
    // dots wide, dx = 9, dy = 1, p = 2 gives byte 4 + 5 * 2 + 1 = 15.
    const u8 b = image[4 + (static_cast<std::size_t>(dy) * 3 + p) * row_bytes + dx / 8];
    return b & (0x80 >> (dx % 8));
}

// Fills the planes with values that vary with plane, row and column, so that a byte put in the
// wrong place shows up against the copy taken before drawing.
void check_put(const PckImage& image, int left, int top) {
    reset_machine();
    machine().gr.mode = 3;
    for (int p = 0; p < PLANE_COUNT; ++p)
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int c = 0; c < PLANE_STRIDE; ++c) machine().gr.planes[p][y][c] = static_cast<u8>(p * 37 + y * 11 + c);
    // Static keeps the record off the stack; only gr is refreshed, which is all that wanted_bit
    // reads.
    static Machine before;
    before.gr = machine().gr;
    gr_put(left, top, image.bytes.get(), image.size, 0, 0, 0, 7);

    const int height = image.bytes[2] | image.bytes[3] << 8;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        const bool in_rows = y >= top && static_cast<long>(y) - top < height;
        for (int p = 0; p < PLANE_COUNT; ++p) {
            // Rows the image does not reach are compared whole, leaving the slower dot-by-dot
            // check to its own rows.
            if (!in_rows) {
                require(std::memcmp(machine().gr.planes[p][y], before.gr.planes[p][y], PLANE_STRIDE) == 0);
                continue;
            }
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                require(plane_bit(p, x, y) == wanted_bit(image.bytes.get(), left, top, p, x, y, before));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    make_scratch_dir("pck_image_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Exactly four bytes still go on: they make an empty file and test PckRead::empty.
    if (size < 4) return 0;
    // Two signed words of position, then the file.
    const int left = static_cast<std::int16_t>(data[0] | data[1] << 8);
    // The sign matters: 0xFFFF becomes -1, so images also start above or left of the screen.
    const int top = static_cast<std::int16_t>(data[2] | data[3] << 8);
    const std::string file(reinterpret_cast<const char*>(data) + 4, size - 4);
    const std::string path = (scratch_dir() / "IMAGE.PCK").string();
    {
        // The stream's scope ends before open, so its destructor has flushed the bytes by then.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        require(static_cast<bool>(out));
    }
    const int fd = open(path.c_str(), O_RDONLY);
    require(fd >= 0);
    PckImage image;
    const PckRead result = read_pck_image(fd, image);
    close(fd);

    require(result == expected_result(file));
    if (result != PckRead::ok) {
        require(!image.bytes && image.size == 0);
        return 0;
    }
    require(image.size == file.size() && std::memcmp(image.bytes.get(), file.data(), file.size()) == 0);
    check_put(image, left, top);
    return 0;
}
