// Boxes of PC-98 ruled-line characters; edges crossing lines already on screen are joined.
#include "pc98/machine.h"
#include "pc98/text_cells.h"
#include "pc98/text_screen.h"

using namespace text_cells;

namespace {

constexpr u16 CROSS = 0x8F;
constexpr u16 T_UP = 0x90;
constexpr u16 T_DOWN = 0x91;
constexpr u16 T_LEFT = 0x92;
constexpr u16 T_RIGHT = 0x93;
constexpr u16 HORIZONTAL = 0x95;
constexpr u16 VERTICAL = 0x96;
constexpr u16 CORNER_TOP_LEFT = 0x98;  // then top-right, bottom-left, bottom-right; +4 rounded
constexpr u16 HORIZONTAL_ALT = 0xE0;
constexpr u16 CROSS_ALT = 0xE2;

u16 attr() { return machine().txt.view.attr; }

void horizontal_edge(int row, int first, int last) {
    for (int c = first; c <= last; ++c) {
        u16 code = HORIZONTAL;
        // Only a plain VERTICAL is joined; anything else in the cell is replaced by HORIZONTAL. On
        // an edge one cell long the test for first wins, giving T_RIGHT.
        if (code_at(c, row) == VERTICAL) code = c == first ? T_RIGHT : c == last ? T_LEFT : CROSS;
        put(c, row, code, attr());
    }
}

void vertical_edge(int column, int first, int last) {
    for (int r = first; r <= last; ++r) {
        const u16 old = code_at(column, r);
        u16 code = VERTICAL;
        // Both horizontal codes are joined, but an inner crossing depends on which was there: 95h
        // becomes 8Fh and E0h becomes E2h.
        if (old == HORIZONTAL || old == HORIZONTAL_ALT) {
            if (r == first)
                code = T_DOWN;
            else if (r == last)
                code = T_UP;
            else
                code = old == HORIZONTAL ? CROSS : CROSS_ALT;
        }
        put(column, r, code, attr());
    }
}

}  // namespace

int draw_ruled_box(int x1, int y1, int x2, int y2, int rounded) {
    // Corners are 1-based and inclusive. Columns 1 to 3 are the narrowest box, with one edge cell
    // between the corners; anything smaller draws nothing.
    if (x2 - x1 < 2 || y2 - y1 < 2) return -1;
    const int left = x1 - 1, top = y1 - 1, right = x2 - 1, bottom = y2 - 1;
    // The edges leave out the corner cells and share no cell, so the box joins only lines that
    // were there before it.
    horizontal_edge(top, left + 1, right - 1);
    horizontal_edge(bottom, left + 1, right - 1);
    vertical_edge(left, top + 1, bottom - 1);
    vertical_edge(right, top + 1, bottom - 1);
    const u16 corner = rounded ? CORNER_TOP_LEFT + 4 : CORNER_TOP_LEFT;
    // Corners replace the old cell without joining it. Rounded ones run from 9Ch to 9Fh.
    put(left, top, corner, attr());
    put(right, top, corner + 1, attr());
    put(left, bottom, corner + 2, attr());
    put(right, bottom, corner + 3, attr());
    return 0;
}
