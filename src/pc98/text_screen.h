#pragma once
// The 80 x 25 text screen: cell codes and attributes, the screen cursor, the current
// TextView and the shared format buffer. Positions in the interfaces are 1-based.
#include <cstdarg>

#include "pc98/types.h"

struct TextView {
    i16 left = 0, top = 0, right = 79, bottom = 24;  // 0-based, inclusive
    i16 cursor_column = 0, cursor_row = 0;
    i16 cell_offset = 0;
    i16 wrap_pending = 0;
    u16 attr = 0xE1;
};

constexpr int FORMAT_BUFFER_SIZE = 512;

// The text-screen library's own state (one instance, held by the machine so that
// reset_machine() starts it afresh). Rows and columns are 0-based.
struct TextScreen {
    int rows = 25;                   // screen_rows
    int cursor_column = 0, cursor_row = 0;
    bool wrap_pending = false;
    u16 lead = 0;                    // txt_putc's pending lead byte, in the high byte
    u8 view_lead = 0;                // view_putc's pending lead byte
    int tab_width = 8;
    TextView view;                   // the current view; its attr is the current attribute
    // The console's work-area bytes (line mode 1 = the larger line count, last scroll row)
    // and the values saved from them at txt_init.
    u8 console_lines = 1, console_scroll_end = 23;
    bool saved_fkey_shown = true;
    u8 saved_lines = 1, saved_scroll_end = 23;
};

void txt_init();
void txt_restore();
void txt_set_lines(int value);
int screen_rows();

void txt_cursor_mode(int mode);
int txt_get_cursor_mode();

void txt_locate(int column, int row);
void txt_putc(u8 byte);
void txt_puts(const char* text);
int txt_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int txt_printf_at_attr(int column, int row, int colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Colour codes the screens use; a code plus 16 blinks, plus 32 shows reversed.
constexpr int ATTR_BLACK = 0;
constexpr int ATTR_CYAN = 5;
constexpr int ATTR_YELLOW = 6;
constexpr int ATTR_WHITE = 7;
void txt_set_attr(int colour);
int txt_get_attr();
u16 attr_word(int colour);  // the attribute word txt_set_attr stores for a colour code

void view_locate(int column, int row);
void view_putc(u8 byte);
void view_puts(const char* text);
int view_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

void txt_clear_view();
void txt_clear_row(int row);
void view_clear_row(int n);
void txt_fill_attr(int x1, int y1, int x2, int y2, int colour);
void txt_clear_rect(int x1, int y1, int x2, int y2);
// Per row w code words then w attribute words (w = x2 - x1 + 1).
int save_rect(int x1, int y1, int x2, int y2, u16* buffer);
int restore_rect(int x1, int y1, int x2, int y2, const u16* buffer);
int move_rect(int x1, int y1, int x2, int y2, int to_x, int to_y);
int draw_ruled_box(int x1, int y1, int x2, int y2, int rounded);

// The current view (windows swap their own in and out) and the shared format buffer.
TextView& current_view();
char* format_buffer();
// Formats into the shared buffer, cutting results that do not fit; returns the bytes kept.
int format_into_buffer(const char* format, va_list args);
