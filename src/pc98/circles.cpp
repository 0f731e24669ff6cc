#include <algorithm>
#include <cstdlib>
#include <vector>

#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "pc98/plane_dots.h"

namespace {

// Wide enough for the ellipse's decision terms at radii up to 32768.
__extension__ typedef __int128 wide;

// Which directions from the centre an arc covers: counter-clockwise as seen on the screen
// from the start point's direction to the end point's. Vectors are taken with y upwards.
struct Sweep {
    bool whole = true;
    long long sx = 0, sy = 0, ex = 0, ey = 0;
    long long turn = 0;  // cross product of start and end

    bool covers(long long px, long long py) const {
        if (whole) return true;
        const long long from_start = sx * py - sy * px;
        const long long to_end = px * ey - py * ex;
        if (turn > 0) return from_start >= 0 && to_end >= 0;  // less than half a turn
        if (turn < 0) return from_start >= 0 || to_end >= 0;  // more than half a turn
        return from_start >= 0;                               // exactly half a turn
    }
};

Sweep make_sweep(int cx, int cy, int sx, int sy, int ex, int ey) {
    Sweep s;
    s.sx = sx - cx;
    s.sy = cy - sy;
    s.ex = ex - cx;
    s.ey = cy - ey;
    s.turn = s.sx * s.ey - s.sy * s.ex;
    const bool degenerate = (s.sx == 0 && s.sy == 0) || (s.ex == 0 && s.ey == 0);
    // Start and end in the same direction: the whole ellipse.
    const bool same = s.turn == 0 && s.sx * s.ex + s.sy * s.ey > 0;
    s.whole = degenerate || same;
    return s;
}

// Calls fn(dx, dy) for the dots of the quarter x >= 0, y >= 0 of an ellipse with radii
// rx, ry about the origin (midpoint algorithm); the caller mirrors them.
template <typename Fn>
void quarter_dots(int rx, int ry, Fn fn) {
    if (rx == ry) {
        // Midpoint circle: one octant, mirrored on the diagonal.
        int x = 0, y = rx, d = 1 - rx;
        while (x <= y) {
            fn(x, y);
            fn(y, x);
            if (d < 0) {
                d += 2 * x + 3;
            } else {
                d += 2 * (x - y) + 5;
                --y;
            }
            ++x;
        }
        return;
    }
    const wide a2 = static_cast<wide>(rx) * rx, b2 = static_cast<wide>(ry) * ry;
    wide x = 0, y = ry;
    // Decision terms scaled by 4 so they stay whole numbers.
    wide f = 4 * b2 - 4 * a2 * ry + a2;
    while (b2 * x <= a2 * y) {
        fn(static_cast<int>(x), static_cast<int>(y));
        if (f < 0) {
            f += 4 * b2 * (2 * x + 3);
        } else {
            f += 4 * b2 * (2 * x + 3) - 8 * a2 * (y - 1);
            --y;
        }
        ++x;
    }
    wide g = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
        fn(static_cast<int>(x), static_cast<int>(y));
        if (g > 0) {
            g += 4 * a2 * (3 - 2 * y);
        } else {
            g += 8 * b2 * (x + 1) + 4 * a2 * (3 - 2 * y);
            ++x;
        }
        --y;
    }
}

// Calls fn(dx, dy) for every dot of the whole outline (dots on the axes may come twice).
template <typename Fn>
void outline_dots(int rx, int ry, Fn fn) {
    if (rx == 0 || ry == 0) {
        // Flat: a line through the centre.
        for (int dx = -rx; dx <= rx; ++dx) fn(dx, 0);
        for (int dy = -ry; dy <= ry; ++dy) fn(0, dy);
        return;
    }
    quarter_dots(rx, ry, [&](int x, int y) {
        fn(x, y);
        fn(-x, y);
        fn(x, -y);
        fn(-x, -y);
    });
}

}  // namespace

void gr_circle(int cx, int cy, int rx, int ry, int colour, int flags, int sx, int sy, int ex,
               int ey, int fill, const u8* tile) {
    cx = static_cast<i16>(cx);
    cy = static_cast<i16>(cy);
    rx = std::abs(static_cast<int>(static_cast<i16>(rx)));
    ry = std::abs(static_cast<int>(static_cast<i16>(ry)));
    colour &= 0xFF;
    flags &= 0xFF;
    const Sweep sweep = (flags & 3) ? make_sweep(cx, cy, static_cast<i16>(sx), static_cast<i16>(sy),
                                                 static_cast<i16>(ex), static_cast<i16>(ey))
                                    : Sweep{};

    if (flags & 0x60) {
        // The half-width of each row, taken from the outline so the fill meets it exactly.
        std::vector<int> half(static_cast<std::size_t>(ry) + 1, -1);
        outline_dots(rx, ry, [&](int dx, int dy) {
            int& h = half[static_cast<std::size_t>(std::abs(dy))];
            h = std::max(h, std::abs(dx));
        });
        const bool tiled = (flags & 0x40) != 0;
        const int length = fill & 0xFF;
        const int top = std::max(cy - ry, 0), bottom = std::min(cy + ry, SCREEN_BOTTOM);
        for (int y = top; y <= bottom; ++y) {
            const int dy = y - cy;
            const int h = half[static_cast<std::size_t>(std::abs(dy))];
            const int left = std::max(cx - h, 0), right = std::min(cx + h, SCREEN_WIDTH - 1);
            if (sweep.whole) {
                if (tiled)
                    tile_span(left, right, y, tile, length);
                else
                    fill_span(left, right, y, fill & 0xFF);
                continue;
            }
            for (int x = left; x <= right; ++x) {
                if (!sweep.covers(x - cx, -dy)) continue;
                if (tiled)
                    tile_span(x, x, y, tile, length);
                else
                    put_dot(x, y, fill & 0xFF);
            }
        }
    }

    outline_dots(rx, ry, [&](int dx, int dy) {
        if (sweep.covers(dx, -dy)) put_dot(cx + dx, cy + dy, colour);
    });
}
