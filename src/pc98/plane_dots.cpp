#include "pc98/plane_dots.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "pc98/machine.h"

namespace {

bool page_mode() { return machine().gr.mode == 2; }

// Writes `value` (8 dots, MSB leftmost) into the dots of `mask` of one byte of each plane
// that colour bit selects; in mode 2 only the active plane.
void write_byte(int y, int column, u8 mask, int colour, u8 pattern_set, u8 pattern_clear) {
    GraphicsState& gr = machine().gr;
    const int first = page_mode() ? gr.active : 0;
    const int last = page_mode() ? gr.active : PLANE_COUNT - 1;
    for (int p = first; p <= last; ++p) {
        const bool on = page_mode() ? colour != 0 : ((colour >> p) & 1) != 0;
        const u8 bits = on ? pattern_set : pattern_clear;
        u8& b = gr.planes[p][y][column];
        b = static_cast<u8>((b & ~mask) | (bits & mask));
    }
}

// write_byte over the dots x1..x2 (clipped, x1 <= x2) of one row, a plane at a time: clearing
// the drawing area goes through here, and byte by byte it cost more than plotting a graph.
void write_span(int y, int x1, int x2, int colour, u8 pattern_set, u8 pattern_clear) {
    GraphicsState& gr = machine().gr;
    const bool paged = gr.mode == 2;
    const int first = paged ? gr.active : 0;
    const int last = paged ? gr.active : PLANE_COUNT - 1;
    const int c1 = x1 >> 3, c2 = x2 >> 3;
    const u8 head = static_cast<u8>(0xFF >> (x1 & 7));
    const u8 tail = static_cast<u8>(0xFF << (7 - (x2 & 7)));
    for (int p = first; p <= last; ++p) {
        const bool on = paged ? colour != 0 : ((colour >> p) & 1) != 0;
        const u8 bits = on ? pattern_set : pattern_clear;
        u8* row = gr.planes[p][y];
        auto put = [&](int column, u8 mask) {
            row[column] = static_cast<u8>((row[column] & ~mask) | (bits & mask));
        };
        if (c1 == c2) {
            put(c1, static_cast<u8>(head & tail));
            continue;
        }
        put(c1, head);
        std::memset(row + c1 + 1, bits, static_cast<std::size_t>(c2 - c1 - 1));
        put(c2, tail);
    }
}

bool clip_span(int& x1, int& x2, int y) {
    if (x1 > x2) std::swap(x1, x2);
    if (y < 0 || y >= SCREEN_HEIGHT || x2 < 0 || x1 >= SCREEN_WIDTH) return false;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, SCREEN_WIDTH - 1);
    return true;
}

}  // namespace

int drawn_colour(int colour) {
    if (page_mode()) return colour != 0 ? 7 : 0;
    return colour & 7;
}

void put_dot(int x, int y, int colour) {
    if (!on_screen(x, y)) return;
    const u8 bit = static_cast<u8>(0x80 >> (x & 7));
    GraphicsState& gr = machine().gr;
    if (gr.mode == 2) {  // every line is drawn dot by dot: the one plane at once
        u8& b = gr.planes[gr.active][y][x >> 3];
        b = static_cast<u8>(colour != 0 ? b | bit : b & ~bit);
        return;
    }
    write_byte(y, x >> 3, bit, colour, 0xFF, 0x00);
}

int dot_colour(int x, int y) {
    if (!on_screen(x, y)) return 0;
    const GraphicsState& gr = machine().gr;
    const u8 bit = static_cast<u8>(0x80 >> (x & 7));
    if (page_mode()) return (gr.planes[gr.active][y][x >> 3] & bit) ? 7 : 0;
    int colour = 0;
    for (int p = 0; p < PLANE_COUNT; ++p)
        if (gr.planes[p][y][x >> 3] & bit) colour |= 1 << p;
    return colour;
}

void fill_span(int x1, int x2, int y, int colour) {
    if (!clip_span(x1, x2, y)) return;
    write_span(y, x1, x2, colour, 0xFF, 0x00);
}

void tile_span(int x1, int x2, int y, const u8* tile, int length) {
    if (!tile || length <= 0 || !clip_span(x1, x2, y)) return;
    const u8 row = tile[y % length];
    // The tile's bits go to every plane written, as colour 7 would.
    write_span(y, x1, x2, 7, row, row);
}
