/*
 * Strokes a graph one point at a time; the caller keeps the previous point, which counts only when
 * joined is set.
 */
#include "picture/graph_dots.h"

#include "pc98/graphics.h"

namespace {

void dot_or_line(int x, int y, bool joined, int previous_x, int previous_y) {
    if (joined)
        gr_line(previous_x, previous_y, x, y, 7, 0, 0, 0);
    else
        gr_pset(x, y, 7);
}

}  // namespace

void draw_graph_dot(int x, int y, bool joined, int previous_x, int previous_y, bool thick) {
    dot_or_line(x, y, joined, previous_x, previous_y);
    if (!thick) return;
    // Both ends shift together, keeping the copies parallel.
    dot_or_line(x, y + 1, joined, previous_x, previous_y + 1);
    dot_or_line(x + 1, y, joined, previous_x + 1, previous_y);
}
