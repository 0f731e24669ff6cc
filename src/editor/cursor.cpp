/*
 * Draws the cross-hair cursor, the grid and the rulers, and moves the cursor by keys or typed
 * offsets. A move erases the old lines, changes the caller's x and y and draws again, so the erase
 * must come before the change. Grid and rulers go to GRID_PLANE, and their functions leave
 * OVERLAY_PLANE selected for the cursor calls that follow. The wide_screen flag sets how far down
 * the rulers, grid and cursor line reach, so it must change before they are redrawn.
 */
#include "editor/cursor.h"

#include <cstdlib>

#include "editor/editor_state.h"
#include "editor/prompts.h"
#include "editor/screen_planes.h"
#include "editor/status_line.h"
#include "pc98/graphics.h"
#include "pc98/keys.h"
#include "pc98/text_screen.h"
#include "pc98/text_window.h"

namespace {

constexpr int RULER_RIGHT = 630;  // right end of the top band, the cursor line and the grid
constexpr int AREA_TOP = 30;
constexpr int TOP_TICK_START = 15;
constexpr int SOLID = 0;
constexpr u16 GRID_PATTERN = 0xAAAA;

// Marker rows from y - 11 down to y - 4; bit 7 is the column x + 4.
constexpr u8 MARKER_ROWS[8] = {0x88, 0xDC, 0xFE, 0xFF, 0xFE, 0xFC, 0xFE, 0xFF};

bool wide() { return process().wide_screen == 1; }

// Rulers and grid stop here.
int area_bottom() { return wide() ? 375 : 315; }

// The cursor's vertical line is drawn while y stays below this.
int cursor_bottom() { return wide() ? 371 : 316; }

void line(int x1, int y1, int x2, int y2, int colour) {
    gr_line(x1, y1, x2, y2, colour, 0, SOLID, 0);
}

void filled_box(int x1, int y1, int x2, int y2, int colour) {
    gr_line(x1, y1, x2, y2, colour, 2, 1, colour);
}

void dotted_line(int x1, int y1, int x2, int y2) {
    gr_line(x1, y1, x2, y2, 7, 0, 1, GRID_PATTERN);
}

// The marker sits up and right of the crossing point: row 0, 0x88, sets the dots x + 4 and x + 8
// at y - 11. Drawing and erasing share it, so colour 0 clears just the same dots.
void draw_marker(int x, int y, int colour) {
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (MARKER_ROWS[row] & (0x80 >> col)) gr_pset(x + 4 + col, y - 11 + row, colour);
}

void put_digit(int x, int y, int digit) { gr_put_char(x, y, 0x130 + digit, 1, 0, 7, 0); }

// The answer of one jump prompt, in dots; the field holds at most 15 characters. A number
// beyond the 16-bit coordinates is held at their limit, so adding the origin cannot overflow.
int ask_offset(const char* title) {
    char field[16] = "";
    // An empty or non-numeric field reads as 0, which leaves that coordinate at the origin.
    input_line(field, sizeof field, title, 40, 20, 0);
    long value = std::strtol(field, nullptr, 10);
    if (value < -32768) return -32768;
    if (value > 32767) return 32767;
    return static_cast<int>(value);
}

}  // namespace

void draw_cursor(int x, int y, int origin_x, int origin_y) {
    gr_pset(x, y, 7);
    for (int px = 17; px < RULER_RIGHT; px += 4) gr_pset(px, y, 7);
    for (int py = AREA_TOP; py < cursor_bottom(); py += 4) gr_pset(x, py, 7);
    draw_marker(x, y, 7);
    show_status_line(x, y, origin_x, origin_y, 0, 0);
}

void erase_cursor(int x, int y, int which) {
    gr_pset(x, y, 0);
    // Solid and over the whole area of either size, so no dot of the dotted lines survives.
    if (which == 0 || which == 2) line(15, y, RULER_RIGHT, y, 0);
    if (which == 0 || which == 1) line(x, AREA_TOP, x, 380, 0);
    draw_marker(x, y, 0);
}

// A pitch outside 1 to 40 is replaced by 20 in the shared state itself, so later calls see it too.
// A shift state other than 0 and 1 leaves step at 0 and only redraws.
void move_cursor(int key_code, int shift_state, short& x, short& y, int origin_x, int origin_y) {
    i16& pitch = editor_state().grid_pitch;
    if (pitch < 1 || pitch > 40) pitch = 20;
    int step = 0;
    if (shift_state == 0)
        step = pitch;
    else if (shift_state == 1)
        step = 1;
    if (step != 0) {
        switch (key_code >> 8) {
        // Only the line that moves is erased; the other is redrawn over itself.
        case SCAN_RIGHT:
            erase_cursor(x, y, 1);
            x = static_cast<short>(x + step);
            break;
        case SCAN_LEFT:
            erase_cursor(x, y, 1);
            x = static_cast<short>(x - step);
            break;
        case SCAN_UP:
            erase_cursor(x, y, 2);
            y = static_cast<short>(y - step);
            break;
        case SCAN_DOWN:
            erase_cursor(x, y, 2);
            y = static_cast<short>(y + step);
            break;
        default:
            break;
        }
    }
    draw_cursor(x, y, origin_x, origin_y);
}

void jump_cursor(short& x, short& y, int origin_x, int origin_y) {
    erase_cursor(x, y, 0);
    int dx = ask_offset("X 方向ｼﾞｬﾝﾌﾟ先 (unit/dot)");
    int dy = ask_offset("y 方向ｼﾞｬﾝﾌﾟ先 (unit/dot)");
    txt_cursor_mode(1);
    x = static_cast<short>(origin_x + dx);
    // Screen y grows downward while the typed offset counts upward: from origin (55, 70), 40 and
    // 20 lead to (95, 50).
    y = static_cast<short>(origin_y - dy);
    draw_cursor(x, y, origin_x, origin_y);
}

// Starts one dot inside the ruler bands, which end at x = 15 and y = 30, so they survive.
void clear_drawing_area() { filled_box(16, 31, 640, 400, 0); }

// Choices 2 to 4 set the pitch at four dots to the millimetre; choice 1 only clears the grid and
// puts the pitch back to 20.
void draw_grid(int choice) {
    i16& pitch = editor_state().grid_pitch;
    if (choice == 2) pitch = 8;
    if (choice == 3) pitch = 20;
    if (choice == 4) pitch = 40;
    select_plane(GRID_PLANE);
    clear_drawing_area();
    // A pitch of 0 or less would keep the loops from ever reaching their end.
    if (choice != 1 && pitch > 0) {
        int bottom = area_bottom();
        for (int gy = AREA_TOP; gy < bottom; gy += pitch) dotted_line(15, gy, RULER_RIGHT, gy);
        for (int gx = 15; gx < RULER_RIGHT; gx += pitch) dotted_line(gx, AREA_TOP, gx, bottom);
    }
    if (choice == 1) pitch = 20;
    select_plane(OVERLAY_PLANE);
}

void draw_rulers() {
    int bottom = area_bottom();
    select_plane(GRID_PLANE);
    filled_box(5, 20, RULER_RIGHT, 30, 0);
    // Cleared down to 400 in either size, so a change from wide to normal leaves no piece of the
    // band below 315.
    filled_box(5, 20, 15, 400, 0);
    filled_box(5, 20, RULER_RIGHT, 30, 7);
    filled_box(5, 20, 15, bottom, 7);

    // Ticks every 10 mm, 5 mm and 1 mm, dark on the white bands.
    for (int tx = TOP_TICK_START; tx < RULER_RIGHT; tx += 40) line(tx, 23, tx, 30, 0);
    for (int tx = TOP_TICK_START; tx < RULER_RIGHT; tx += 20) line(tx, 26, tx, 30, 0);
    for (int tx = TOP_TICK_START; tx < RULER_RIGHT; tx += 4) line(tx, 28, tx, 30, 0);
    for (int ty = AREA_TOP; ty < bottom; ty += 40) line(8, ty, 15, ty, 0);
    for (int ty = AREA_TOP; ty < bottom; ty += 20) line(11, ty, 15, ty, 0);
    for (int ty = AREA_TOP; ty < bottom; ty += 4) line(13, ty, 15, ty, 0);

    // Centimetres, the last digit only; 0 stands at the start-up origin (55, 70).
    for (int i = 0; i <= 14; ++i) put_digit(50 + 40 * i, 22, i % 10);
    for (int i = 0; i <= 6; ++i) put_digit(6, 60 + 40 * i, i);
    // The 7 marks the tick at 70 + 7 * 40 = 350, beyond the normal bottom of 315.
    if (wide()) put_digit(6, 340, 7);
    select_plane(OVERLAY_PLANE);
}

// Acts only on a real change of size; asking for the current one does nothing. Through
// draw_grid(1) a change also removes the grid and sets the pitch to 20.
void set_frame_size(int choice, int x, int y, int origin_x, int origin_y) {
    ProcessState& ps = process();
    if (choice == 2 && ps.wide_screen == 0) {
        draw_grid(1);
        // Set before draw_rulers and draw_cursor, which take their lower limits from it.
        ps.wide_screen = 1;
        draw_rulers();
        erase_cursor(x, y, 0);
        draw_cursor(x, y, origin_x, origin_y);
        draw_frame(1, 20, 80, 24, 2, 7, 7, 7);
    } else if (choice == 1 && ps.wide_screen == 1) {
        draw_grid(1);
        ps.wide_screen = 0;
        draw_frame(1, 21, 80, 24, 1, 5, 5, 5);
        erase_cursor(x, y, 0);
        draw_cursor(x, y, origin_x, origin_y);
        draw_rulers();
        show_command_legend();
    }
}

void draw_plus_mark(int x, int y) {
    gr_pset(x, y, 7);
    gr_pset(x + 1, y, 7);
    gr_pset(x - 1, y, 7);
    gr_pset(x, y + 1, 7);
    gr_pset(x, y - 1, 7);
}

// The distance starts at 1, so the centre dot is left as it was.
void draw_cross_mark(int x, int y) {
    for (int d = 1; d <= 2; ++d) {
        gr_pset(x + d, y + d, 7);
        gr_pset(x + d, y - d, 7);
        gr_pset(x - d, y + d, 7);
        gr_pset(x - d, y - d, 7);
    }
}
