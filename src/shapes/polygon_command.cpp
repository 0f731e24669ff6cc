/*
 * Lets the user plot corners with the cursor, closes them into a polygon, previews it and, once it
 * is confirmed, draws it into the picture and queues its records. polygon_command gathers the
 * points; the drawing and the record writing both read the same closed outline, so the closing
 * copy has to be stored before either runs. A fill_density of 99 stands for no fill throughout,
 * and the cursor position at the start is the point the fill spreads from.
 */
#include "shapes/polygon_command.h"

#include <array>

#include "editor/cursor.h"
#include "editor/run_editor.h"
#include "editor/screen_planes.h"
#include "editor/status_line.h"
#include "pc98/graphics.h"
#include "pc98/keys.h"
#include "pc98/text_window.h"
#include "picture/tpic_writers.h"
#include "shapes/confirm_shape.h"
#include "shapes/line_command.h"
#include "shapes/pending_text.h"

namespace {

constexpr int MAX_POINTS = 100;

// Edge i joins point i to point i + 1, which is why the arrays hold one entry more than can be
// plotted.
struct Polygon {
    // The plotted points and, after them, the closing copy of the first.
    std::array<short, MAX_POINTS + 1> x{}, y{};
    // Leaves out the closing copy: a triangle has n = 3 and the copy at index 3.
    int n = 0;
};

void draw_edges(const Polygon& p, int colour, int line_style, int pen_size) {
    for (int i = 0; i < p.n; ++i)
        draw_shape_line(p.x[i], p.y[i], p.x[i + 1], p.y[i + 1], colour, line_style, pen_size);
}

// Runs through index n, so a triangle gives four path points and ends where it began. Dots are
// passed on as tenths: 37 becomes 370.
int write_points(const Polygon& p, int count) {
    for (int i = 0; i <= p.n; ++i) count = write_path_point(count, p.x[i] * 10, p.y[i] * 10);
    return count;
}

// The caller selects the picture plane first. The order matters: clear the inside, tile it up to a
// solid edge, and only then give the edge its final look.
void draw_confirmed(const EditorState& st, const Polygon& p, int inside_x, int inside_y) {
    const bool filled = st.fill_density != 99;
    if (st.line_style != LINE_DASHED) draw_edges(p, 7, LINE_SOLID, st.pen_size);
    if (filled) {
        // In the eight-colour mode the edges alone, in colour 1, bound the fill that clears
        // the inside: earlier drawing inside the polygon does not stop it.
        gr_screen(3, 0, 0, 1);
        draw_edges(p, 1, LINE_SOLID, 1);
        gr_paint(inside_x, inside_y, 0, 1);
        // The colour 1 edges served only as the boundary for the clearing and go before the mode
        // changes back.
        draw_edges(p, 0, LINE_SOLID, 1);
        gr_screen(2, 0, PICTURE_PLANE, 7);
        // Drawn solid even for a dashed or borderless polygon, because the tile paint below stops
        // at colour 7 and would run out through gaps.
        draw_edges(p, 7, LINE_SOLID, st.pen_size);
        // Density 0 needs no tile: the clearing above already left the inside empty.
        if (st.fill_density != 0) {
            const std::array<u8, 4> tile = shading_tile(st, st.fill_density);
            gr_paint_tile(inside_x, inside_y, 4, tile.data(), 7);
        }
    }
    // Must follow the tile paint, which needed these solid edges; the dashes are then drawn on
    // cleared ground.
    if (st.draw_border == 0 || st.line_style == LINE_DASHED) draw_edges(p, 0, LINE_SOLID, st.pen_size);
    if (st.line_style == LINE_DASHED) draw_edges(p, st.draw_border ? 7 : 0, LINE_DASHED, st.pen_size);
}

// Each writer returns the count for the next slot, so the value is threaded through and stored
// once at the end. A filled triangle with a solid border takes 14 lines: shading 0, four points,
// path end, center and the real shading, then four points, path end and center again.
void write_polygon(EditorState& st, const Polygon& p, int inside_x, int inside_y) {
    const bool filled = st.fill_density != 99;
    const bool markers = st.draw_border == 0 || st.line_style == LINE_DASHED;
    int count = st.pending_count;
    if (filled) {
        if (markers) count = put_pending_text(count, "% PaintBox\n");
        count = put_pending_shading(count, 0);
        count = write_points(p, count);
        count = put_pending_path_end(count, 0);
        count = put_pending_center(count, inside_x, inside_y);
        count = put_pending_shading(count, st.fill_density);
    }
    count = write_points(p, count);
    count = put_pending_path_end(count, st.line_style == LINE_DASHED ? 3 : st.draw_border ? 1 : 0);
    count = put_pending_center(count, inside_x, inside_y);
    if (markers) count = put_pending_text(count, "% OffPaintBox\n");
    st.pending_count = static_cast<i16>(count);
}

i16 pitch_of(int grid_choice) {
    switch (grid_choice) {
    case 2: return 8;
    case 4: return 40;
    default: return 20;
    }
}

// Nothing drawn or written, the cursor where it was.
void cancel(EditorState& st) {
    gr_cls();
    win_clear(st.message_window);
    draw_cursor(st.cursor_x, st.cursor_y, st.origin_x, st.origin_y);
    show_command_legend();
    if (process().wide_screen) clear_row(25);
    show_function_keys();
    reset_fill(st);
    st.grid_pitch = pitch_of(st.grid_choice);
}

}  // namespace

void polygon_command(EditorState& st) {
    win_locate(st.message_window, 2, 1);
    show_placement_text(st, "ﾌﾟﾛｯﾄした点を頂点とする多角形を描きます。最後の点をﾌﾟﾛｯﾄ後<Ret>で終了します。");
    if (process().wide_screen) key_wait();
    if (!ask_fill(st, FILL_POLYGON)) {
        win_clear(st.message_window);
        return;
    }

    constexpr const char* PLOTTING = "<SPACE> ﾌﾟﾛｯﾄ(100以下)  <Ret>　終了 <ESC> 取消 /J:ｼﾞｬﾝﾌﾟ";
    if (process().wide_screen) {
        show_row_message(25, 1, PLOTTING);
    } else {
        win_locate(st.message_window, 2, 2);
        win_puts(st.message_window, PLOTTING);
    }

    // Fixed here because px and py wander off while the corners are plotted.
    const int inside_x = st.cursor_x, inside_y = st.cursor_y;
    short px = st.cursor_x, py = st.cursor_y;
    Polygon p;
    int scan;
    do {
        if (st.fill_density != 99) draw_plus_mark(inside_x, inside_y);
        const u16 key = read_key();
        const int shift = reduce_shift_state(read_shift_state());
        scan = key >> 8;
        if (scan == SCAN_J) {
            erase_cursor(px, py, 0);
            jump_cursor(px, py, st.origin_x, st.origin_y);
        }
        // Space at the limit is ignored, which keeps index MAX_POINTS free for the closing copy.
        if (scan == SCAN_SPACE && p.n < MAX_POINTS) {
            p.x[p.n] = px;
            p.y[p.n] = py;
            draw_cross_mark(px, py);
            ++p.n;
        }
        move_cursor(key, shift, px, py, st.origin_x, st.origin_y);
    } while (scan != SCAN_ESC && scan != SCAN_RETURN);

    // Fewer than two points make no outline to close: Return then ends as ESC does.
    if (scan == SCAN_ESC || p.n < 2) {
        erase_cursor(px, py, 0);
        cancel(st);
        return;
    }

    p.x[p.n] = p.x[0];
    p.y[p.n] = p.y[0];
    erase_cursor(px, py, 0);
    const bool filled = st.fill_density != 99;
    draw_edges(p, 7, filled ? LINE_SOLID : st.line_style, st.pen_size);
    const int answer = confirm_shape(CONFIRM_POLYGON);
    // Clears the preview before the picture plane is selected, so that the picture itself is not
    // cleared.
    gr_cls();
    if (answer == CONFIRM_OK) {
        process().unsaved = 1;
        select_plane(PICTURE_PLANE);
        draw_confirmed(st, p, inside_x, inside_y);
        write_polygon(st, p, inside_x, inside_y);
        // Only a confirmed polygon moves the editor's cursor; after a refusal it is drawn again at
        // the starting point.
        st.cursor_x = px;
        st.cursor_y = py;
        select_plane(OVERLAY_PLANE);
    }
    win_clear(st.message_window);
    draw_cursor(st.cursor_x, st.cursor_y, st.origin_x, st.origin_y);
    reset_fill(st);
    show_function_keys();
    st.grid_pitch = pitch_of(st.grid_choice);
}
