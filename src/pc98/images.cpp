/*
 * Copies rectangles of dots between the graphics planes and a caller's buffer. gr_get writes a
 * header with width and height, then packs the dots row by row and plane by plane; gr_put reads
 * that header back and merges each dot with the one on screen through combine. Both take the plane
 * count from the current screen mode, and the image does not record it, so an image taken in mode
 * 2 must also be put in mode 2.
 */
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "pc98/plane_dots.h"

namespace {

constexpr std::size_t HEADER_BYTES = 4;

// Mode 3 images carry all three planes; in mode 2 the image is the active plane alone.
int image_planes() { return machine().gr.mode == 2 ? 1 : PLANE_COUNT; }

// Dots off the screen read as clear, so a rectangle hanging over an edge still yields an image of
// its full size.
bool plane_bit(int plane, int x, int y) {
    if (!on_screen(x, y)) return false;
    return machine().gr.planes[plane][y][x >> 3] & (0x80 >> (x & 7));
}

// The colour a put leaves on a dot that had `old` and is given `colour`.
int combine(int put_mode, int old, int colour) {
    switch (put_mode) {
    case 1: return ~colour & 7;  // PRESET
    case 2: return old | colour;
    case 3: return old & colour;
    case 4: return old ^ colour;
    default: return colour;      // PSET
    }
}

}  // namespace

std::size_t gr_image_size(int x1, int y1, int x2, int y2) {
    const int w = std::abs(static_cast<i16>(x2) - static_cast<i16>(x1)) + 1;
    const int h = std::abs(static_cast<i16>(y2) - static_cast<i16>(y1)) + 1;
    // Counts all planes even in mode 2, where the image is smaller. A 10 x 3 rectangle gives 4 + 2
    // * 3 * 3 = 22 bytes.
    return HEADER_BYTES + static_cast<std::size_t>((w + 7) / 8) * h * PLANE_COUNT;
}

void gr_get(int x1, int y1, int x2, int y2, u8* buffer, std::size_t length) {
    x1 = static_cast<i16>(x1);
    y1 = static_cast<i16>(y1);
    x2 = static_cast<i16>(x2);
    y2 = static_cast<i16>(y2);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (!buffer || length < HEADER_BYTES) return;
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    // The header states the full size even when the buffer is too short for every row; gr_put
    // limits itself by length again.
    buffer[0] = static_cast<u8>(w);
    buffer[1] = static_cast<u8>(w >> 8);
    buffer[2] = static_cast<u8>(h);
    buffer[3] = static_cast<u8>(h >> 8);
    const int planes = image_planes();
    const std::size_t row_bytes = static_cast<std::size_t>((w + 7) / 8);
    const std::size_t row_size = row_bytes * planes;
    // Only whole rows that fit in the buffer are written.
    const std::size_t rows = std::min<std::size_t>(h, (length - HEADER_BYTES) / row_size);
    u8* out = buffer + HEADER_BYTES;
    for (std::size_t r = 0; r < rows; ++r) {
        for (int i = 0; i < planes; ++i) {
            const int plane = planes == 1 ? machine().gr.active : i;
            for (std::size_t b = 0; b < row_bytes; ++b) {
                u8 byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int dx = static_cast<int>(b) * 8 + bit;
                    // The test against w leaves the padding bits clear: at width 10 the second
                    // byte carries two dots and six zeros.
                    if (dx < w && plane_bit(plane, x1 + dx, y1 + static_cast<int>(r)))
                        byte |= static_cast<u8>(0x80 >> bit);
                }
                *out++ = byte;
            }
        }
    }
}

void gr_put(int x, int y, const u8* buffer, std::size_t length, int mode, int colour_switch,
            int colour_a, int colour_b) {
    x = static_cast<i16>(x);
    y = static_cast<i16>(y);
    if (!buffer || length < HEADER_BYTES) return;
    const int w = buffer[0] | buffer[1] << 8;
    const int h = buffer[2] | buffer[3] << 8;
    // A zero width would make row_size zero and the division below invalid.
    if (w == 0 || h == 0) return;
    const int planes = image_planes();
    const std::size_t row_bytes = static_cast<std::size_t>((w + 7) / 8);
    const std::size_t row_size = row_bytes * planes;
    // A short buffer puts the whole rows it holds and nothing beyond them.
    const std::size_t rows = std::min<std::size_t>(h, (length - HEADER_BYTES) / row_size);
    const bool switched = (colour_switch & 0xFF) == 1;
    const u8* in = buffer + HEADER_BYTES;
    // The source pointer advances in the loop header, so rows skipped off the screen still consume
    // their bytes.
    for (std::size_t r = 0; r < rows; ++r, in += row_size) {
        const int py = y + static_cast<int>(r);
        if (py < 0 || py >= SCREEN_HEIGHT) continue;
        for (int dx = 0; dx < w; ++dx) {
            const int px = x + dx;
            if (px < 0 || px >= SCREEN_WIDTH) continue;
            const u8 mask = static_cast<u8>(0x80 >> (dx % 8));
            int bits = 0;
            for (int i = 0; i < planes; ++i)
                if (in[i * row_bytes + dx / 8] & mask) bits |= 1 << i;
            // A one-plane image holds no colour, so its set dots count as 7.
            int colour = planes == 1 ? (bits ? 7 : 0) : bits;
            // Any nonzero colour takes colour_b, which flattens a multicoloured image to two
            // colours.
            if (switched) colour = drawn_colour(bits ? colour_b & 0xFF : colour_a & 0xFF);
            put_dot(px, py, combine(mode & 0xFF, dot_colour(px, py), colour));
        }
    }
}
