// Compares an X window dump (xwd) of the program's window with a reference PNG of the
// 640 x 400 screen: the window shows the screen at an integer scale, centred.
// Usage: veldor_xwd_match WINDOW.xwd SCREEN.png   (exit 0 when every dot matches)
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Pixels are stored row by row without padding, so dot x, y is at y * width + x. Both readers
// produce this same form, which lets main compare them directly.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0x00RRGGBB
};

// The xwd header is big-endian whatever the byte order of the pixels, which has a header field of
// its own.
std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

int shift_of(std::uint32_t mask) {
    int s = 0;
    // The test for zero ends the loop on an empty mask, which has no set bit to find. A mask of
    // 0xFF00 gives 8.
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// ZPixmap dumps of a TrueColor window, 24 or 32 bits per pixel.
bool read_xwd(const char* path, Image& out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
    // A file that cannot be opened reads as empty and fails here too, before a header field is
    // touched.
    if (d.size() < 100) return false;
    auto field = [&](int i) { return be32(&d[4 * i]); };
    std::uint32_t header = field(0), format = field(2), width = field(4), height = field(5);
    std::uint32_t byte_order = field(7), bpp = field(11), line = field(12);
    std::uint32_t masks[3] = {field(14), field(15), field(16)};
    std::uint32_t ncolors = field(19), window_width = field(20), window_height = field(21);
    // Parts of a window outside the screen are not in the dump, so a clipped window could not be
    // compared.
    if (width != window_width || height != window_height) {
        std::fprintf(stderr, "the window (%ux%u) lies partly off the screen\n", window_width,
                     window_height);
        return false;
    }
    if (format != 2 || (bpp != 32 && bpp != 24)) {
        std::fprintf(stderr, "unsupported xwd: format %u, %u bits per pixel\n", format, bpp);
        return false;
    }
    // The pixels follow the header, whose first field gives its own length, and the colour map of
    // 12 bytes per entry.
    std::size_t data = header + std::size_t(ncolors) * 12;
    if (d.size() < data + std::size_t(line) * height) return false;
    out.width = int(width);
    out.height = int(height);
    out.rgb.resize(std::size_t(width) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows are line bytes apart, which can be more than width * bpp / 8 because of
            // padding.
            const unsigned char* p = &d[data + std::size_t(y) * line + x * (bpp / 8)];
            std::uint32_t v = 0;
            // Byte order 0 means the lowest byte comes first: the bytes 33 22 11 00 give
            // 0x00112233.
            for (std::uint32_t b = 0; b < bpp / 8; ++b)
                v |= std::uint32_t(p[b]) << (byte_order == 0 ? 8 * b : 8 * (bpp / 8 - 1 - b));
            std::uint32_t c = 0;
            // The masks come in the order red, green, blue, so shifting c up by 8 each time ends
            // in 0x00RRGGBB.
            for (int k = 0; k < 3; ++k) c = c << 8 | ((v & masks[k]) >> shift_of(masks[k]) & 0xFF);
            out.rgb[std::size_t(y) * width + x] = c;
        }
    }
    return true;
}

bool read_png(const char* path, Image& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    // Must be set before the buffer is sized: PNG_IMAGE_SIZE depends on it, and libpng converts
    // palette and other images to three bytes per pixel to match.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgb.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < out.rgb.size(); ++i)
        out.rgb[i] = std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Image window, screen;
    if (argc != 3 || !read_xwd(argv[1], window) || !read_png(argv[2], screen)) {
        std::fprintf(stderr, "usage: %s WINDOW.xwd SCREEN.png (both readable)\n", argv[0]);
        // 2 means the comparison could not be started; a window that is too small or differs gives
        // 1.
        return 2;
    }
    // The largest whole scale that fits both ways: a 1300 x 820 window and a 640 x 400 screen give
    // 2, with left and top margins of 10.
    int scale = std::min(window.width / screen.width, window.height / screen.height);
    if (scale < 1) {
        std::fprintf(stderr, "window %dx%d is smaller than the screen\n", window.width, window.height);
        return 1;
    }
    int left = (window.width - screen.width * scale) / 2;
    int top = (window.height - screen.height * scale) / 2;
    long mismatches = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            std::uint32_t want = screen.rgb[std::size_t(y) * screen.width + x];
            // Every window pixel of the dot's square must show it.
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    int wx = left + x * scale + dx, wy = top + y * scale + dy;
                    if (window.rgb[std::size_t(wy) * window.width + wx] != want) {
                        if (mismatches++ == 0) {
                            first_x = x;
                            first_y = y;
                        }
                        // Leaves both inner loops, so a dot counts once however many of its window
                        // pixels are wrong.
                        dx = dy = scale;
                    }
                }
            }
        }
    }
    std::printf("scale %d, %ld of %d dots differ", scale, mismatches, screen.width * screen.height);
    if (mismatches) std::printf(" (first at %d, %d)", first_x, first_y);
    std::printf("\n");
    return mismatches == 0 ? 0 : 1;
}
