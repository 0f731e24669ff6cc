// Text windows: the covered cells and two strips beside them are saved at opening and put
// back at closing; output goes through the window's own view.
#include "pc98/text_window.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <new>

#include "pc98/text_cells.h"

using namespace text_cells;

namespace {

// The view that was current while a window's view is selected. One slot: window
// operations do not nest.
TextView saved_view;

void select(TextWindow& win) {
    saved_view = current_view();
    current_view() = win.view;
}

void deselect(TextWindow& win) {
    win.view = current_view();
    current_view() = saved_view;
}

// First column of the two-column strips beside the window (1-based).
int left_strip(const TextWindow& win) { return win.x1 >= 3 ? win.x1 - 2 : 1; }
int right_strip(const TextWindow& win) { return win.x2 <= 78 ? win.x2 + 1 : 79; }

std::size_t rect_words(int w, int h) { return static_cast<std::size_t>(2 * w * h); }

}  // namespace

int win_open(TextWindow& win, int x1, int y1, int x2, int y2, int flags, int attr, int frame_attr,
             int shadow_attr) {
    const int frame_right = x2, frame_bottom = y2;
    if (flags & WIN_SHADOW) {
        ++x2;
        ++y2;
    }
    win.save.reset();
    win.x1 = static_cast<i16>(x1);
    win.x2 = static_cast<i16>(x2);
    win.y1 = static_cast<i16>(y1);
    win.y2 = static_cast<i16>(y2);

    // The text area never takes the shadow column or row, even without a frame.
    TextView& v = win.view;
    v.left = static_cast<i16>(x1 - 1);
    v.top = static_cast<i16>(y1 - 1);
    v.right = static_cast<i16>((flags & WIN_NO_FRAME) ? frame_right - 1 : frame_right - 2);
    v.bottom = static_cast<i16>((flags & WIN_NO_FRAME) ? frame_bottom - 1 : frame_bottom - 2);
    if (!(flags & WIN_NO_FRAME)) {
        ++v.left;
        ++v.top;
    }
    v.cursor_column = v.left;
    v.cursor_row = v.top;
    v.cell_offset = static_cast<i16>(cell_offset(v.left, v.top));
    v.wrap_pending = 0;
    v.attr = attr_word(attr);

    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    if (w <= 0 || h <= 0) return -1;
    // Element 0 marks a buffer that holds saved cells; then the rectangle and both strips.
    const std::size_t words = 1 + rect_words(w, h) + 2 * rect_words(2, h);
    u16* buffer = new (std::nothrow) u16[words];
    if (!buffer) return -1;
    win.save.reset(buffer);
    buffer[0] = 1;
    u16* p = buffer + 1;
    save_rect(x1, y1, x2, y2, p);
    p += rect_words(w, h);
    save_rect(left_strip(win), y1, left_strip(win) + 1, y2, p);
    p += rect_words(2, h);
    save_rect(right_strip(win), y1, right_strip(win) + 1, y2, p);

    draw_frame(x1, y1, x2, y2, flags, attr, frame_attr, shadow_attr);
    win_set_attr(win, attr);
    return 0;
}

void win_close(TextWindow& win) {
    if (!win.save || win.save[0] == 0) return;
    const int w = win.x2 - win.x1 + 1, h = win.y2 - win.y1 + 1;
    const u16* p = win.save.get() + 1;
    restore_rect(win.x1, win.y1, win.x2, win.y2, p);
    p += rect_words(w, h);
    restore_rect(left_strip(win), win.y1, left_strip(win) + 1, win.y2, p);
    p += rect_words(2, h);
    restore_rect(right_strip(win), win.y1, right_strip(win) + 1, win.y2, p);
    win.save.reset();
}

void win_clear(TextWindow& win) {
    select(win);
    txt_clear_view();
    deselect(win);
}

void win_locate(TextWindow& win, int column, int row) {
    select(win);
    view_locate(column, row);
    deselect(win);
}

void win_puts(TextWindow& win, const char* text) {
    select(win);
    view_puts(text);
    deselect(win);
}

int win_printf(TextWindow& win, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = format_into_buffer(format, args);
    va_end(args);
    win_puts(win, format_buffer());
    return n;
}

void win_set_attr(TextWindow& win, int colour) { win.view.attr = attr_word(colour); }

void win_title(TextWindow& win, int where, int align, int colour, const char* text) {
    const int room = std::max(win.x2 - win.x1 - 1, 0);
    const int n = static_cast<int>(std::min<std::size_t>(std::strlen(text), static_cast<std::size_t>(room)));
    const int column = align < 0 ? win.x1 + 1 : align == 0 ? (win.x1 + win.x2 - n + 1) / 2 : win.x2 - n;
    // A cut through a double-byte character keeps its lead byte out: left pending, it would
    // pair with whatever is written next. A blank fills its place.
    int kept = 0;
    while (kept < n) {
        const auto b = static_cast<unsigned char>(text[kept]);
        const int step = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 2 : 1;
        if (kept + step > n) break;
        kept += step;
    }
    txt_printf_at_attr(column, where == 0 ? win.y1 : win.y2, colour, "%-*.*s", n, kept, text);
}

int draw_frame(int x1, int y1, int x2, int y2, int flags, int attr, int frame_attr, int shadow_attr) {
    if (x2 - x1 < 2 || y2 - y1 < 2) return -1;
    if (flags & WIN_SHADOW) {
        --x2;
        --y2;
    }
    // Halves of double-width characters cut by the window's sides would show as garbage.
    for (int r = y1 - 1; r < y2; ++r) {
        if (code_at(x1 - 2, r) > 0x00FF) put_code(x1 - 2, r, SPACE);
        if (code_at(x2, r) & 0x8000) put_code(x2, r, SPACE);
    }
    txt_clear_rect(x1, y1, x2, y2);
    if (flags & WIN_SHADOW) {
        txt_fill_attr(x2 + 1, y1 + 1, x2 + 1, y2 + 1, shadow_attr);
        txt_fill_attr(x1 + 1, y2 + 1, x2 + 1, y2 + 1, shadow_attr);
    }
    if (flags & WIN_NO_FRAME) {
        txt_fill_attr(x1, y1, x2, y2, attr);
        return 0;
    }
    txt_fill_attr(x1, y1, x2, y1, frame_attr);
    txt_fill_attr(x1, y1, x1, y2, frame_attr);
    txt_fill_attr(x1, y2, x2, y2, frame_attr);
    txt_fill_attr(x2, y1, x2, y2, frame_attr);
    txt_fill_attr(x1 + 1, y1 + 1, x2 - 1, y2 - 1, attr);
    if (flags & WIN_BAND) return 0;
    txt_set_attr(frame_attr);
    draw_ruled_box(x1, y1, x2, y2, flags & WIN_ROUNDED);
    return 0;
}
