#include "shapes/ellipse_command.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
#include "shapes/line_command.h"
#include "shapes/pending_text.h"

namespace {

constexpr double WHOLE_TURN = 6.28319;

struct Point {
    short x, y;
    bool operator==(const Point&) const = default;
};

struct Ellipse {
    Point centre;
    int rx = 0, ry = 0;
    Point start, end;  // both the centre for the whole ellipse
    int density = 99;
    u8 tile = 0;
    int pen_size = 1;

    bool filled() const { return density != 99; }
};

// The thick pen's second ellipse, one dot inside (a flat one stays flat).
void draw_inner(const Ellipse& e, int colour, Point from, Point to) {
    gr_circle(e.centre.x, e.centre.y, std::max(e.rx - 1, 0), std::max(e.ry - 1, 0), colour, 0x05,
              from.x, from.y, to.x, to.y);
}

// The outline, or the whole ellipse when the arc's ends say so.
void draw_outline(const Ellipse& e, int colour, Point from, Point to) {
    gr_circle(e.centre.x, e.centre.y, e.rx, e.ry, colour, 0x05, from.x, from.y, to.x, to.y);
    if (e.pen_size == PEN_THICK) draw_inner(e, colour, from, to);
}

// The shape as confirmed. Without a border the fill's outline is taken away again, and the
// thick pen, which thickens an outline, adds nothing.
void draw_final(const Ellipse& e, int border) {
    if (!e.filled()) {
        draw_outline(e, 7, e.start, e.end);
        return;
    }
    gr_circle(e.centre.x, e.centre.y, e.rx, e.ry, 7, 0x65, e.start.x, e.start.y, e.end.x, e.end.y,
              1, &e.tile);
    if (border == 0) {
        gr_circle(e.centre.x, e.centre.y, e.rx, e.ry, 0, 0);
        return;
    }
    if (e.pen_size == PEN_THICK) draw_inner(e, 7, e.start, e.end);
}

// Plane 2 back to its rulers: the guide goes, and with it any grid.
void remove_guide() {
    select_plane(GRID_PLANE);
    clear_drawing_area();
    draw_rulers();
    select_plane(OVERLAY_PLANE);
}

bool is_escape(u16 key) { return key < 0x100; }

// Moves one coordinate of an axis point with the two arrow keys of its axis; the key that
// ended the loop comes back. `dots` are set on every pass (the moving cursor may take them).
template <typename Dots>
u16 place_axis_point(EditorState& st, Point& p, short& coordinate, u8 minus, u8 plus, Dots dots) {
    u16 key;
    do {
        dots();
        key = read_key();
        const int shift = reduce_shift_state(read_shift_state());
        const int scan = key >> 8;
        const int step = shift == 0 ? st.grid_pitch : shift == 1 ? 1 : 0;
        if (step != 0 && (scan == minus || scan == plus)) {
            erase_cursor(p.x, p.y, 0);
            coordinate = static_cast<short>(coordinate + (scan == plus ? step : -step));
        }
        draw_cursor(p.x, p.y, st.origin_x, st.origin_y);
    } while ((key >> 8) != SCAN_RETURN && !is_escape(key));
    return key;
}

// A point of the arc, placed freely with the cursor keys and the jump; returns the scan code
// that ended the loop (Return or ESC).
int place_arc_point(EditorState& st, Point& p) {
    int scan;
    do {
        gr_pset(st.cursor_x, st.cursor_y, 7);
        const u16 key = read_key();
        const int shift = reduce_shift_state(read_shift_state());
        scan = key >> 8;
        if (scan == SCAN_J) jump_cursor(p.x, p.y, st.origin_x, st.origin_y);
        move_cursor(key, shift, p.x, p.y, st.origin_x, st.origin_y);
    } while (scan != SCAN_RETURN && scan != SCAN_ESC);
    return scan;
}

// Start and end on one ray from the centre: the screen draws the whole ellipse then.
bool same_direction(Point c, Point a, Point b) {
    const long long ax = a.x - c.x, ay = a.y - c.y, bx = b.x - c.x, by = b.y - c.y;
    return ax * by - ay * bx == 0 && ax * bx + ay * by > 0;
}

void write_ellipse(EditorState& st, const Ellipse& e) {
    double end_angle = WHOLE_TURN, start_angle = 0;
    const bool whole =
        e.start == e.centre || e.end == e.centre || same_direction(e.centre, e.start, e.end);
    if (!whole) {
        start_angle = ellipse_angle(e.centre.x, e.centre.y, e.rx, e.ry, e.start.x, e.start.y);
        end_angle = ellipse_angle(e.centre.x, e.centre.y, e.rx, e.ry, e.end.x, e.end.y);
    }
    auto arc = [&](int count) {
        char* slot = count >= 0 && count < PENDING_SLOTS ? pending_lines()[count] : nullptr;
        return write_arc(slot, e.centre.x, e.centre.y, e.rx, e.ry, end_angle, start_angle,
                         st.draw_border, count);
    };
    int count = st.pending_count;
    if (e.filled() && whole) {
        count = put_pending_shading(count, 0);
        count = arc(count);
        count = put_pending_shading(count, e.density);
    }
    st.pending_count = static_cast<i16>(arc(count));
}

void cancel(EditorState& st) {
    end_placement_cancelled(st);
    reset_fill(st);
}

}  // namespace

double ellipse_angle(int cx, int cy, int rx, int ry, int px, int py) {
    const double dx = px - cx, dy = py - cy;
    if ((dx == 0 && dy == 0) || rx == 0 || ry == 0) return 0;
    const double a = std::fabs(std::atan2(dy * rx, dx * ry));
    return dy > 0 ? a : 0.0 - a;  // 0.0 - a: never a negative zero
}

void ellipse_command(EditorState& st) {
    ask_fill(st, FILL_ELLIPSE);
    Ellipse e;
    e.centre = {st.cursor_x, st.cursor_y};
    e.density = st.fill_density;
    e.tile = shading_row(st, st.fill_density);
    e.pen_size = st.pen_size;
    const Point c = e.centre;

    win_locate(st.message_window, 2, 1);
    show_placement_text(st, "水平方向の軸端点を指定して下さい。(ESC:取消/J:ｼﾞｬﾝﾌﾟ)");
    Point h = c;
    u16 key = place_axis_point(st, h, h.x, SCAN_LEFT, SCAN_RIGHT, [&] { gr_pset(c.x, c.y, 7); });
    if (is_escape(key)) {
        cancel(st);
        draw_rulers();
        return;
    }
    erase_cursor(h.x, h.y, 0);
    gr_pset(h.x, h.y, 7);
    draw_cursor(c.x, c.y, st.origin_x, st.origin_y);
    show_placement_text(st, "鉛直方向の軸端点を指定して下さい。(ESC:取消/J:ｼﾞｬﾝﾌﾟ)");
    e.rx = std::abs(h.x - c.x);
    h.x = static_cast<short>(c.x + e.rx);

    Point v = c;
    key = place_axis_point(st, v, v.y, SCAN_UP, SCAN_DOWN, [&] {
        gr_pset(c.x, c.y, 7);
        gr_pset(h.x, h.y, 7);
    });
    if (is_escape(key)) {
        cancel(st);
        draw_rulers();
        return;
    }
    e.ry = std::abs(v.y - c.y);

    // The guide shows the whole ellipse on the grid plane while the arc's ends are chosen.
    select_plane(GRID_PLANE);
    draw_outline(e, 7, h, h);
    select_plane(OVERLAY_PLANE);
    erase_cursor(v.x, v.y, 0);
    v.y = static_cast<short>(c.y + e.ry);

    e.start = c;
    e.end = c;
    if (!e.filled()) {
        show_placement_text(st, "楕円描画開始点を指定して下さい。(Ret:全楕円/ESC:取消/J:ｼﾞｬﾝﾌﾟ)");
        gr_pset(v.x, v.y, 7);
        int scan = place_arc_point(st, e.start);
        if (scan == SCAN_RETURN) {
            erase_cursor(e.start.x, e.start.y, 0);
            gr_pset(e.start.x, e.start.y, 7);
            win_clear(st.message_window);
            draw_cursor(c.x, c.y, st.origin_x, st.origin_y);
            if (!(e.start == c)) {
                show_placement_text(st, "楕円描画終了点を指定して下さい。(ESC:取消/J:ｼﾞｬﾝﾌﾟ)");
                scan = place_arc_point(st, e.end);
            }
        }
        if (scan == SCAN_ESC) {
            remove_guide();
            cancel(st);
            return;
        }
    }

    remove_guide();
    erase_cursor(v.x, v.y, 0);
    erase_cursor(e.start.x, e.start.y, 0);
    erase_cursor(e.end.x, e.end.y, 0);
    // A flat ellipse is a line through the centre: no arc of it is written, so none is drawn.
    if (e.rx == 0 || e.ry == 0) e.start = e.end = c;
    win_clear(st.message_window);
    draw_final(e, st.draw_border);
    const int answer = confirm_shape(st.line_style == LINE_DASHED ? CONFIRM_ARC : CONFIRM_PLAIN);
    gr_cls();
    if (answer == CONFIRM_OK) {
        process().unsaved = 1;
        select_plane(PICTURE_PLANE);
        draw_final(e, st.draw_border);
        write_ellipse(st, e);
        select_plane(OVERLAY_PLANE);
    }
    draw_cursor(c.x, c.y, st.origin_x, st.origin_y);
    remove_guide();
    reset_fill(st);
    show_function_keys();
}
