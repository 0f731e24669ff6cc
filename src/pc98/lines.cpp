#include <algorithm>
#include <cstdlib>
#include <utility>

#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "pc98/plane_dots.h"

namespace {

constexpr u16 SOLID = 0xFFFF;

// Dot number k of a styled line is drawn when bit 15 - k % 16 of the pattern is set.
bool pattern_bit(u16 pattern, long k) { return (pattern >> (15 - k % 16)) & 1; }

// Bresenham's line. The dots are always chosen walking from the left end (the upper one when
// vertical), so a line and its reverse cover the same dots; the pattern still counts from the
// caller's start point. Returns the number of dots.
long draw_line(int x1, int y1, int x2, int y2, int colour, u16 pattern, long phase) {
    const bool reversed = x2 < x1 || (x2 == x1 && y2 < y1);
    if (reversed) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = x2 - x1;
    const int dy = std::abs(y2 - y1);
    const int step_y = y2 >= y1 ? 1 : -1;
    const long count = std::max(dx, dy) + 1L;
    int x = x1, y = y1;
    int err = (dx > dy ? dx : -dy) / 2;
    for (long i = 0; i < count; ++i) {
        const long k = phase + (reversed ? count - 1 - i : i);
        if (pattern_bit(pattern, k)) put_dot(x, y, colour);
        const int e = err;
        if (e > -dx) {
            err -= dy;
            x += 1;
        }
        if (e < dy) {
            err += dx;
            y += step_y;
        }
    }
    return count;
}

// The outline from the top-left corner clockwise, the pattern running on around the corners.
void draw_box(int x1, int y1, int x2, int y2, int colour, u16 pattern) {
    long k = 0;
    for (int x = x1; x <= x2; ++x, ++k)
        if (pattern_bit(pattern, k)) put_dot(x, y1, colour);
    for (int y = y1 + 1; y <= y2; ++y, ++k)
        if (pattern_bit(pattern, k)) put_dot(x2, y, colour);
    if (y2 > y1)
        for (int x = x2 - 1; x >= x1; --x, ++k)
            if (pattern_bit(pattern, k)) put_dot(x, y2, colour);
    if (x2 > x1)
        for (int y = y2 - 1; y > y1; --y, ++k)
            if (pattern_bit(pattern, k)) put_dot(x1, y, colour);
}

}  // namespace

void gr_pset(int x, int y, int colour) { put_dot(static_cast<i16>(x), static_cast<i16>(y), colour & 0xFF); }

int gr_point(int x, int y) { return dot_colour(static_cast<i16>(x), static_cast<i16>(y)); }

void gr_line(int x1, int y1, int x2, int y2, int colour, int shape, int style_kind, int style,
             const u8* tile) {
    x1 = static_cast<i16>(x1);
    y1 = static_cast<i16>(y1);
    x2 = static_cast<i16>(x2);
    y2 = static_cast<i16>(y2);
    colour &= 0xFF;
    shape &= 0xFF;
    style_kind &= 0xFF;
    if (shape == 0) {
        draw_line(x1, y1, x2, y2, colour, style_kind == 1 ? static_cast<u16>(style) : SOLID, 0);
        return;
    }
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (shape == 1) {
        draw_box(x1, y1, x2, y2, colour, style_kind == 1 ? static_cast<u16>(style) : SOLID);
        return;
    }
    // Filled box: rows off the screen are skipped before any dot is looked at.
    const int top = std::max(y1, 0), bottom = std::min(y2, SCREEN_BOTTOM);
    if (style_kind == 2) {
        for (int y = top; y <= bottom; ++y) tile_span(x1, x2, y, tile, style & 0xFF);
    } else if (style_kind == 1) {
        // The outline in the colour, the inside in the fill colour.
        for (int y = top; y <= bottom; ++y) {
            if (y == y1 || y == y2) {
                fill_span(x1, x2, y, colour);
            } else {
                put_dot(x1, y, colour);
                put_dot(x2, y, colour);
                if (x2 - x1 > 1) fill_span(x1 + 1, x2 - 1, y, style & 0xFF);
            }
        }
    } else {
        for (int y = top; y <= bottom; ++y) fill_span(x1, x2, y, colour);
    }
}
