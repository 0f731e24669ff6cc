/*
 * Places a line or arrow between two points and, when confirmed, draws and writes it. line_command
 * picks the preview pair for the key, starts the end point at the cursor and runs place_end_point;
 * ESC leads to end_placement_cancelled, Return to the question and then end_placement_confirmed.
 * Start and end live in the editor state as cursor_x, cursor_y and second_x, second_y, which the
 * previews, the drawing and the writing all use. The cursor must therefore keep the start until
 * the shape has been written.
 */
#include "shapes/line_command.h"

#include <cmath>

#include "editor/cursor.h"
#include "editor/run_editor.h"
#include "editor/screen_planes.h"
#include "editor/status_line.h"
#include "pc98/graphics.h"
#include "pc98/keys.h"
#include "pc98/text_window.h"
#include "picture/pending_lines.h"
#include "picture/tpic_writers.h"
#include "shapes/confirm_shape.h"

namespace {

constexpr int ARROWHEAD_LENGTH = 7;
// A confirmed arrow fills this many slots at most; the pending lines are flushed first
// when they would not fit below the threshold.
constexpr int ARROW_SLOTS = 10;

void take_back_line(const EditorState& st) {
    // Style 1 draws solid, so colour 0 wipes a dashed preview wherever its dots fell; the same pen
    // size covers the thick pen's extra copies.
    draw_shape_line(st.cursor_x, st.cursor_y, st.second_x, st.second_y, 0, 1, st.pen_size);
}

void draw_line_preview(const EditorState& st) {
    draw_shape_line(st.cursor_x, st.cursor_y, st.second_x, st.second_y, 7, st.line_style,
                    st.pen_size);
}

void take_back_arrow(const EditorState& st) {
    take_back_line(st);
    draw_arrowhead(st.cursor_x, st.cursor_y, st.second_x, st.second_y, 0);
}

void draw_arrow_preview(const EditorState& st) {
    draw_arrowhead(st.cursor_x, st.cursor_y, st.second_x, st.second_y, 7);
    draw_line_preview(st);
}

// The shape as it is finally drawn: the line, and for an arrow its (never thickened) head.
void draw_final(const EditorState& st, int kind, int colour) {
    if (kind == SHAPE_ARROW) draw_arrowhead(st.cursor_x, st.cursor_y, st.second_x, st.second_y, colour);
    draw_shape_line(st.cursor_x, st.cursor_y, st.second_x, st.second_y, colour, st.line_style,
                    st.pen_size);
}

void confirm_line_or_arrow(EditorState& st, int kind) {
    erase_cursor(st.second_x, st.second_y, 0);
    draw_final(st, kind, 7);
    int answer = confirm_shape(CONFIRM_PLAIN);
    gr_cls();
    // Any other answer leaves the picture and the pending lines untouched; the caller still moves
    // the cursor.
    if (answer != CONFIRM_OK) return;

    process().unsaved = 1;
    select_plane(PICTURE_PLANE);
    draw_final(st, kind, 7);
    select_plane(OVERLAY_PLANE);
    if (kind == SHAPE_LINE) {
        st.pending_count = static_cast<i16>(
            write_line(st.pending_count, st.cursor_x, st.cursor_y, st.second_x, st.second_y,
                       st.line_style));
        return;
    }
    if (st.pending_count + ARROW_SLOTS > FLUSH_THRESHOLD)
        st.pending_count = static_cast<i16>(flush_pending_lines(st.pending_count));
    st.pending_count = static_cast<i16>(write_arrow(st.pending_count, st.cursor_x, st.cursor_y,
                                                    st.second_x, st.second_y, st.line_style));
}

}  // namespace

void show_placement_text(EditorState& st, const char* text) {
    if (process().wide_screen) {
        show_row_message(25, 1, text);
        return;
    }
    win_clear(st.message_window);
    win_locate(st.message_window, 2, 1);
    win_puts(st.message_window, text);
}

int place_end_point(EditorState& st, const PlacementPreview& preview) {
    int scan;
    do {
        u16 key = read_key();
        int shift = reduce_shift_state(read_shift_state());
        scan = key >> 8;
        // The old preview goes before a jump moves the end point away from it.
        preview.take_back(st);
        if (scan == SCAN_J) {
            erase_cursor(st.second_x, st.second_y, 0);
            jump_cursor(st.second_x, st.second_y, st.origin_x, st.origin_y);
        }
        move_cursor(key, shift, st.second_x, st.second_y, st.origin_x, st.origin_y);
        // Also runs for Return and ESC, so the last preview stays on the overlay until gr_cls in
        // the confirming or cancelling path.
        preview.draw(st);
    } while (scan != SCAN_RETURN && scan != SCAN_ESC);
    return scan;
}

void end_placement_cancelled(EditorState& st) {
    gr_cls();
    draw_cursor(st.cursor_x, st.cursor_y, st.origin_x, st.origin_y);
    win_clear(st.message_window);
    show_command_legend();
    if (process().wide_screen) {
        // On the wide screen the instruction sits on row 25, not in the message window, so it
        // needs its own clearing.
        clear_row(25);
        show_function_keys();
    }
}

void end_placement_confirmed(EditorState& st) {
    win_clear(st.message_window);
    st.cursor_x = st.second_x;
    st.cursor_y = st.second_y;
    erase_cursor(st.second_x, st.second_y, 0);
    draw_cursor(st.cursor_x, st.cursor_y, st.origin_x, st.origin_y);
    reset_fill(st);
    show_function_keys();
}

void line_command(EditorState& st, int scan_code) {
    int kind;
    const char* text;
    PlacementPreview preview;
    if (scan_code == SCAN_L) {
        kind = SHAPE_LINE;
        text = "線分の終点を指定して下さい。(Ret:決定/ESC:取消/J:ｼﾞｬﾝﾌﾟ)";
        preview = {take_back_line, draw_line_preview};
    } else if (scan_code == SCAN_V) {
        kind = SHAPE_ARROW;
        text = "  矢印の終点を指定して下さい。(Ret:決定 /ESC:取消/J:ｼﾞｬﾝﾌﾟ)";
        preview = {take_back_arrow, draw_arrow_preview};
    } else {
        return;  // B: the box command brings its own start, preview and confirmation
    }

    win_locate(st.message_window, 2, 1);
    show_placement_text(st, text);
    // The first take_back reads the end point before any move, so it must be set by now: a
    // zero-length line at the cursor.
    st.second_x = st.cursor_x;
    st.second_y = st.cursor_y;

    if (place_end_point(st, preview) == SCAN_ESC) {
        end_placement_cancelled(st);
        return;
    }
    confirm_line_or_arrow(st, kind);
    end_placement_confirmed(st);
}

void draw_arrowhead(int x1, int y1, int x2, int y2, int colour) {
    int dx = x2 - x1;
    int dy = y1 - y2;  // upward positive
    // A zero-length arrow has no direction, so it gets no head; the first take_back of a placement
    // meets this case.
    if (dx == 0 && dy == 0) return;
    double theta;
    // atan covers only the right half plane, so a leftward arrow gains half a turn: dx -10, dy 10
    // gives -0.785 + 3.142 = 2.356, up and left. A dx of 0 is handled apart to avoid dividing by
    // zero.
    if (dy == 0)
        theta = dx > 0 ? 0.0 : 3.141592;
    else if (dx == 0)
        theta = dy > 0 ? 1.570796 : 4.712388;
    else
        theta = std::atan(static_cast<double>(dy) / dx) + (dx < 0 ? 3.141592 : 0.0);

    // The wings lie 6/7 and 8/7 of a half turn from the arrow's direction, about 25.7 degrees
    // either side of straight back. For an arrow pointing right and ending at (100,50) they end at
    // (93,46) and (93,53) after truncation.
    for (double wing : {2.692793142857143, 3.5903908571428573}) {
        double angle = theta + wing;
        int wx = static_cast<int>(x2 + ARROWHEAD_LENGTH * std::cos(angle));
        int wy = static_cast<int>(y2 - ARROWHEAD_LENGTH * std::sin(angle));
        gr_line(x2, y2, wx, wy, colour, 0, 0, 0);
    }
}
