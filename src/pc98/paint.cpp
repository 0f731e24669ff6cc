#include <vector>

#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "pc98/plane_dots.h"

namespace {

struct Seed {
    int x, y;
};

// Scan-line flood fill of the dots connected to (x, y) (left, right, up, down) whose colour
// is not the border colour; paint(x1, x2, y) fills each run found. The visited map keeps
// runs from being taken twice, whatever the fill leaves in the planes.
template <typename Paint>
void flood(int x, int y, int border_colour, Paint paint) {
    if (!on_screen(x, y)) return;
    const int border = drawn_colour(border_colour);
    std::vector<bool> visited(static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT, false);
    auto open = [&](int px, int py) {
        return !visited[static_cast<std::size_t>(py) * SCREEN_WIDTH + px] && dot_colour(px, py) != border;
    };
    std::vector<Seed> stack{{x, y}};
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        if (!open(s.x, s.y)) continue;
        int left = s.x, right = s.x;
        while (left > 0 && open(left - 1, s.y)) --left;
        while (right < SCREEN_WIDTH - 1 && open(right + 1, s.y)) ++right;
        const std::size_t row = static_cast<std::size_t>(s.y) * SCREEN_WIDTH;
        for (int px = left; px <= right; ++px) visited[row + px] = true;
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= SCREEN_HEIGHT) continue;
            bool in_run = false;
            for (int px = left; px <= right; ++px) {
                const bool o = open(px, ny);
                if (o && !in_run) stack.push_back({px, ny});
                in_run = o;
            }
        }
        paint(left, right, s.y);
    }
}

}  // namespace

void gr_paint(int x, int y, int fill_colour, int border_colour) {
    const int colour = fill_colour & 0xFF;
    flood(static_cast<i16>(x), static_cast<i16>(y), border_colour & 0xFF,
          [&](int x1, int x2, int row) { fill_span(x1, x2, row, colour); });
}

void gr_paint_tile(int x, int y, int tile_length, const u8* tile, int border_colour) {
    const int length = tile_length & 0xFF;
    if (!tile || length == 0) return;
    flood(static_cast<i16>(x), static_cast<i16>(y), border_colour & 0xFF,
          [&](int x1, int x2, int row) { tile_span(x1, x2, row, tile, length); });
}
