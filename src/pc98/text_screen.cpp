// Set-up and hand-back of the text screen, the cursor mode, colour codes and attribute
// words, the current view and the shared format buffer.
#include "pc98/text_screen.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "pc98/machine.h"
#include "pc98/text_cells.h"

namespace {

char shared_buffer[FORMAT_BUFFER_SIZE];

// The console keeps its function-key line in the state the last escape sequence left it in;
// it starts shown.
bool console_fkey_line_shown() {
    const std::string& out = machine().console;
    auto hidden = out.rfind("\x1b[>1h");
    auto shown = out.rfind("\x1b[>1l");
    if (hidden == std::string::npos) return true;
    return shown != std::string::npos && shown > hidden;
}

bool is_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Bytes of text kept when it is cut to at most limit bytes: a double-byte character is never
// split, so no lone lead byte is left to pair with whatever is written next.
int cut_length(const char* text, int limit) {
    int i = 0;
    while (i < limit) {
        int step = is_lead_byte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    return i;
}

// txt_set_lines value for the console's line mode byte.
int lines_value(u8 console_lines) { return console_lines ? 0 : 1; }

}  // namespace

void txt_init() {
    TextScreen& s = machine().txt;
    txt_cursor_mode(2);
    s.cursor_column = 0;
    s.cursor_row = 0;
    s.wrap_pending = false;
    s.lead = 0;
    s.view_lead = 0;
    s.tab_width = 8;
    s.view.attr = 0xE1;
    text_cells::move_hardware_cursor(0, 0);
    s.saved_fkey_shown = console_fkey_line_shown();
    s.saved_lines = s.console_lines;
    s.saved_scroll_end = s.console_scroll_end;
    txt_set_lines(lines_value(s.saved_lines));
}

void txt_restore() {
    TextScreen& s = machine().txt;
    txt_set_lines(lines_value(s.saved_lines));
    s.console_lines = s.saved_lines;
    s.console_scroll_end = s.saved_scroll_end;
    if (s.saved_fkey_shown) console_write("\x1b[>1l");
}

void txt_set_lines(int value) {
    TextScreen& s = machine().txt;
    // Only the normal-resolution line modes exist here: bit 0 chooses 20 lines.
    s.rows = (value & 1) ? 20 : 25;
    txt_cursor_mode(machine().text.cursor_mode);
    TextView& v = s.view;
    v.left = 0;
    v.top = 0;
    v.right = TEXT_COLUMNS - 1;
    v.bottom = static_cast<i16>(s.rows - 1);
    v.cursor_column = 0;
    v.cursor_row = 0;
    v.cell_offset = 0;
    v.wrap_pending = 0;
    s.console_lines = s.rows == 25 ? 1 : 0;
    s.console_scroll_end = static_cast<u8>(s.rows - (console_fkey_line_shown() ? 2 : 1));
}

int screen_rows() { return machine().txt.rows; }

void txt_cursor_mode(int mode) { machine().text.cursor_mode = mode & 3; }

int txt_get_cursor_mode() { return machine().text.cursor_mode; }

u16 attr_word(int colour) {
    const unsigned code = static_cast<u16>(colour);
    unsigned word = ((code & 7) << 5) | ((code & 0xF0) >> 3) | (code & 0xF800) | 1;
    // Marks codes 1 to 8 so that an explicit black (8) reads back as 8, not 0.
    const unsigned low = code & 0x0F;
    if (low >= 1 && low <= 8) word |= 0x400;
    return static_cast<u16>(word);
}

void txt_set_attr(int colour) { machine().txt.view.attr = attr_word(colour); }

int txt_get_attr() {
    const unsigned a = machine().txt.view.attr;
    unsigned colour = (a >> 5) & 7;
    if (colour == 0 && (a & 0x400)) colour = 8;
    return static_cast<int>(colour | (((a >> 1) & 0x0F) << 4) | (a & 0xF800));
}

TextView& current_view() { return machine().txt.view; }

char* format_buffer() { return shared_buffer; }

int format_into_buffer(const char* format, va_list args) {
    // Formatted apart first: an argument may point into the shared buffer itself.
    char result[FORMAT_BUFFER_SIZE];
    int n = std::vsnprintf(result, sizeof result, format, args);
    if (n < 0) {
        n = 0;
        result[0] = '\0';
    } else if (n >= FORMAT_BUFFER_SIZE) {
        n = cut_length(result, FORMAT_BUFFER_SIZE - 1);
        result[n] = '\0';
    }
    std::memcpy(shared_buffer, result, static_cast<std::size_t>(n) + 1);
    return n;
}
