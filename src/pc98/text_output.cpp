// Byte output at the screen cursor and in the current view: control characters, Shift JIS
// pairs, the wrap that waits for the next byte, and scrolling.
#include <cstdarg>

#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "pc98/text_cells.h"
#include "pc98/text_screen.h"

using namespace text_cells;

namespace {

TextScreen& ts() { return machine().txt; }

bool is_lead(u8 b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Cell words of a double-width character from its JIS X 0208 code RRCCh.
u16 left_half(u16 jis) {
    // The JIS column byte goes into the high byte and the row byte less 20h into the low one:
    // 2422h gives 2204h.
    return static_cast<u16>(((jis & 0xFF) << 8) | (((jis >> 8) - 0x20) & 0xFF));
}
// The screen marks the right half in the low byte, the view in the high byte: for 2422h they store
// 2284h and A204h.
u16 right_half_screen(u16 jis) { return static_cast<u16>(left_half(jis) | 0x80); }
u16 right_half_view(u16 jis) {
    return static_cast<u16>((((jis & 0xFF) + 0x80) & 0xFF) << 8 | (((jis >> 8) - 0x20) & 0xFF));
}

u16 pair_to_jis(u8 lead, u8 trail) { return sjis_to_jis(static_cast<u16>(lead << 8 | trail)); }

// --- screen cursor ---

void scroll_screen() {
    TextScreen& s = ts();
    Machine& m = machine();
    for (int r = 1; r < s.rows; ++r) {
        for (int c = 0; c < TEXT_COLUMNS; ++c) {
            m.text.code[r - 1][c] = m.text.code[r][c];
            m.text.attr[r - 1][c] = m.text.attr[r][c];
        }
    }
    // The freed row takes the current attribute. Only the first s.rows rows take part, so in
    // 20-line mode the rows below stay as they are.
    fill_row(s.rows - 1, 0, TEXT_COLUMNS - 1, SPACE, s.view.attr);
    s.cursor_column = 0;
    s.cursor_row = s.rows - 1;
    s.wrap_pending = false;
}

void screen_new_line() {
    TextScreen& s = ts();
    if (s.cursor_row < s.rows - 1) {
        ++s.cursor_row;
        s.cursor_column = 0;
    } else {
        scroll_screen();
    }
}

// --- current view ---

void sync_offset(TextView& v) {
    v.cell_offset = static_cast<i16>(cell_offset(v.cursor_column, v.cursor_row));
}

void scroll_view(TextView& v) {
    // move_rect takes 1-based positions, hence the added ones. In a one-row view the source is
    // empty, so it returns at once and only the fill below has an effect.
    move_rect(v.left + 1, v.top + 2, v.right + 1, v.bottom + 1, v.left + 1, v.top + 1);
    fill_row(v.bottom, v.left, v.right, SPACE, v.attr);
    v.cursor_column = v.left;
    v.cursor_row = v.bottom;
    v.wrap_pending = 0;
}

void view_new_line(TextView& v) {
    if (v.cursor_row < v.bottom) {
        ++v.cursor_row;
        v.cursor_column = v.left;
    } else {
        scroll_view(v);
    }
}

}  // namespace

void txt_locate(int column, int row) {
    TextScreen& s = ts();
    // Out-of-range positions are pulled to the nearest edge: column 0 becomes 1 and column 100
    // becomes 80.
    column = column < 1 ? 1 : column > TEXT_COLUMNS ? TEXT_COLUMNS : column;
    row = row < 1 ? 1 : row > s.rows ? s.rows : row;
    s.cursor_column = column - 1;
    s.cursor_row = row - 1;
    s.wrap_pending = false;
    move_hardware_cursor(s.cursor_column, s.cursor_row);
}

void txt_putc(u8 byte) {
    TextScreen& s = ts();
    // The byte after a lead byte is taken as its trail whatever its value, so a control code there
    // is not obeyed.
    if (s.lead) {
        if (s.wrap_pending) scroll_screen();
        // A pair is never split over two rows: with only the last column left it starts on the
        // next row and leaves that cell untouched.
        if (s.cursor_column == TEXT_COLUMNS - 1) screen_new_line();
        const u16 jis = pair_to_jis(static_cast<u8>(s.lead >> 8), byte);
        put(s.cursor_column, s.cursor_row, left_half(jis), s.view.attr);
        put(s.cursor_column + 1, s.cursor_row, right_half_screen(jis), s.view.attr);
        s.cursor_column += 2;
        s.lead = 0;
    } else if (is_lead(byte)) {
        // Kept in the high byte here, while view_lead holds the plain byte. Nothing is drawn and a
        // waiting scroll stays pending until the trail arrives.
        s.lead = static_cast<u16>(byte << 8);
        return;
    } else if (byte == 0x0B || byte == 0x0C) {
        return;
    } else {
        // Every byte that gets here, CR and BEL included, first carries out the waiting scroll,
        // which also puts the cursor in column 0.
        if (s.wrap_pending) scroll_screen();
        switch (byte) {
        case 0x07:
            console_write("\a");
            break;
        case 0x08:
            if (s.cursor_column > 0) --s.cursor_column;
            break;
        case 0x09:
            // The count is fixed before the first space moves the cursor: at 0-based column 10
            // with tabs of 8 it is 6, reaching column 16. The spaces go through txt_putc, so they
            // overwrite cells and wrap like text.
            for (int n = s.tab_width - s.cursor_column % s.tab_width; n > 0; --n) txt_putc(' ');
            break;
        case 0x0A:
            screen_new_line();
            break;
        case 0x0D:
            s.cursor_column = 0;
            break;
        default:
            put(s.cursor_column, s.cursor_row, byte, s.view.attr);
            ++s.cursor_column;
            break;
        }
    }
    // Reached after a character in column 79 or a pair in 78 and 79. Above the last row the cursor
    // moves on at once.
    if (s.cursor_column >= TEXT_COLUMNS) {
        if (s.cursor_row < s.rows - 1) {
            s.cursor_column = 0;
            ++s.cursor_row;
        } else {
            // The scroll waits for the next byte, so a full last row does not scroll.
            s.cursor_column = TEXT_COLUMNS - 1;
            s.wrap_pending = true;
        }
    }
}

void txt_puts(const char* text) {
    for (const char* p = text; *p; ++p) txt_putc(static_cast<u8>(*p));
    // txt_putc leaves the hardware cursor alone, so it is moved once, after the whole string.
    move_hardware_cursor(ts().cursor_column, ts().cursor_row);
}

int txt_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // n is the number of bytes kept in the shared buffer, after any cut to its size.
    int n = format_into_buffer(format, args);
    va_end(args);
    txt_puts(format_buffer());
    return n;
}

int txt_printf_at_attr(int column, int row, int colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = format_into_buffer(format, args);
    va_end(args);
    txt_locate(column, row);
    // The colour is not put back afterwards; it stays current for later screen and view output.
    txt_set_attr(colour);
    txt_puts(format_buffer());
    return n;
}

void view_locate(int column, int row) {
    TextView& v = ts().view;
    const int width = v.right - v.left + 1;
    const int height = v.bottom - v.top + 1;
    // Positions count from 1 inside the view and are held to its edges: in a view over columns 10
    // to 19, column 3 gives 12 and column 25 gives 19.
    v.cursor_column = static_cast<i16>(column < 1 ? v.left : column > width ? v.right : v.left + column - 1);
    v.cursor_row = static_cast<i16>(row < 1 ? v.top : row > height ? v.bottom : v.top + row - 1);
    v.wrap_pending = 0;
    sync_offset(v);
    // The screen cursor follows, so txt_ output continues from the same cell.
    ts().cursor_column = v.cursor_column;
    ts().cursor_row = v.cursor_row;
    ts().wrap_pending = false;
    move_hardware_cursor(v.cursor_column, v.cursor_row);
}

void view_putc(u8 byte) {
    TextScreen& s = ts();
    TextView& v = s.view;
    if (s.view_lead) {
        if (v.wrap_pending) scroll_view(v);
        // Moves a pair that would start in the rightmost column to the next row, scrolling the
        // view if this is the last one.
        if (v.cursor_column >= v.right) view_new_line(v);
        const u16 jis = pair_to_jis(s.view_lead, byte);
        put(v.cursor_column, v.cursor_row, left_half(jis), v.attr);
        // A one-column view has no room for the right half; it must not land on the frame.
        if (v.cursor_column + 1 <= v.right) put(v.cursor_column + 1, v.cursor_row, right_half_view(jis), v.attr);
        v.cursor_column = static_cast<i16>(v.cursor_column + 2);
        s.view_lead = 0;
    } else if (is_lead(byte)) {
        s.view_lead = byte;
        return;
    } else if (byte == 0x0B || byte == 0x0C) {
        return;
    } else {
        if (v.wrap_pending) scroll_view(v);
        switch (byte) {
        case 0x07:
            console_write("\a");
            break;
        case 0x08:
            if (v.cursor_column > v.left) --v.cursor_column;
            break;
        case 0x09:
            // Counts from 1 within the view, so tab stops fall one column earlier than in
            // txt_putc: with tabs of 8, the first column gets 7 spaces and the eighth gets 8.
            for (int n = s.tab_width - (v.cursor_column - v.left + 1) % s.tab_width; n > 0; --n) view_putc(' ');
            break;
        case 0x0A:
            view_new_line(v);
            break;
        case 0x0D:
            v.cursor_column = v.left;
            break;
        default:
            put(v.cursor_column, v.cursor_row, byte, v.attr);
            ++v.cursor_column;
            break;
        }
    }
    // Same delayed wrap as on the screen, against the view's edges. Setting the column back to
    // v.right also takes in the two-column step of a pair.
    if (v.cursor_column > v.right) {
        if (v.cursor_row < v.bottom) {
            v.cursor_column = v.left;
            ++v.cursor_row;
        } else {
            v.cursor_column = v.right;
            v.wrap_pending = 1;
        }
    }
    // The early returns above skip this because they do not move the cursor.
    sync_offset(v);
}

void view_puts(const char* text) {
    for (const char* p = text; *p; ++p) view_putc(static_cast<u8>(*p));
    const TextView& v = ts().view;
    ts().cursor_column = v.cursor_column;
    ts().cursor_row = v.cursor_row;
    // Clears only the screen's pending wrap. The view keeps its own in v.wrap_pending, so the next
    // view_puts still scrolls before it draws.
    ts().wrap_pending = false;
    move_hardware_cursor(v.cursor_column, v.cursor_row);
}

int view_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = format_into_buffer(format, args);
    va_end(args);
    view_puts(format_buffer());
    return n;
}
