// Rectangles of cells: clearing, colouring, saving, restoring and moving them.
#include "pc98/machine.h"
#include "pc98/text_cells.h"
#include "pc98/text_screen.h"

using namespace text_cells;

namespace {
u16 current_attr() { return machine().txt.view.attr; }
}  // namespace

void txt_clear_view() {
    TextView& v = current_view();
    for (int r = v.top; r <= v.bottom; ++r) fill_row(r, v.left, v.right, SPACE, v.attr);
    // Homes the view's own cursor only; the screen cursor and the hardware cursor stay where they
    // were.
    v.cursor_column = v.left;
    v.cursor_row = v.top;
    v.cell_offset = static_cast<i16>(cell_offset(v.left, v.top));
    v.wrap_pending = 0;
}

void txt_clear_row(int row) { fill_row(row - 1, 0, TEXT_COLUMNS - 1, SPACE, current_attr()); }

void view_clear_row(int n) {
    const TextView& v = current_view();
    // Row n is 1-based within the view, so n = 1 clears v.top.
    fill_row(v.top + n - 1, v.left, v.right, SPACE, v.attr);
}

void txt_fill_attr(int x1, int y1, int x2, int y2, int colour) {
    if (x1 > x2 || y1 > y2) return;
    // The colour stays current for later output. An empty rectangle has already returned and
    // leaves it unchanged.
    txt_set_attr(colour);
    const u16 attr = current_attr();
    for (int r = y1 - 1; r < y2; ++r)
        for (int c = x1 - 1; c < x2; ++c) put_attr(c, r, attr);
}

void txt_clear_rect(int x1, int y1, int x2, int y2) {
    for (int r = y1 - 1; r < y2; ++r) fill_row(r, x1 - 1, x2 - 1, SPACE, current_attr());
}

// Each row is stored as w codes followed by w attributes, so the buffer needs 2 * w words per row:
// 60 words for 10 columns by 3 rows. Cells off the screen are stored as 0.
int save_rect(int x1, int y1, int x2, int y2, u16* buffer) {
    const int w = x2 - x1 + 1;
    if (w <= 0) return 1;
    for (int r = y1 - 1; r < y2; ++r) {
        for (int i = 0; i < w; ++i) {
            buffer[i] = code_at(x1 - 1 + i, r);
            buffer[w + i] = attr_at(x1 - 1 + i, r);
        }
        buffer += 2 * w;
    }
    return 1;
}

int restore_rect(int x1, int y1, int x2, int y2, const u16* buffer) {
    const int w = x2 - x1 + 1;
    if (w <= 0) return 1;
    for (int r = y1 - 1; r < y2; ++r) {
        for (int i = 0; i < w; ++i) put(x1 - 1 + i, r, buffer[i], buffer[w + i]);
        // Advances past cells that put() dropped too, so later rows stay in step with save_rect's
        // layout.
        buffer += 2 * w;
    }
    return 1;
}

int move_rect(int x1, int y1, int x2, int y2, int to_x, int to_y) {
    const int w = x2 - x1 + 1;
    // The row buffer holds codes and attributes for at most TEXT_COLUMNS cells.
    if (w <= 0 || w > TEXT_COLUMNS || y2 < y1) return 1;
    u16 row[2 * TEXT_COLUMNS];
    bool valid[TEXT_COLUMNS];
    auto copy_row = [&](int r) {  // r 1-based source row
        for (int i = 0; i < w; ++i) {
            // Off-screen source cells read as 0; remembering them keeps those zeros from
            // overwriting the target.
            valid[i] = inside(x1 - 1 + i, r - 1);
            row[i] = code_at(x1 - 1 + i, r - 1);
            row[w + i] = attr_at(x1 - 1 + i, r - 1);
        }
        const int target = to_y + (r - y1) - 1;
        for (int i = 0; i < w; ++i)
            if (valid[i]) put(to_x - 1 + i, target, row[i], row[w + i]);
    };
    // Copy away from the target first so that overlapping moves read rows not yet written.
    if (to_y < y1) {
        for (int r = y1; r <= y2; ++r) copy_row(r);
    } else {
        // Rows 1 to 3 moved to row 2 go 3 to 4, 2 to 3, 1 to 2. A sideways overlap also works, as
        // copy_row reads a whole row before writing it.
        for (int r = y2; r >= y1; --r) copy_row(r);
    }
    return 1;
}
