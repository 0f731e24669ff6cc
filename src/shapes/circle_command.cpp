#include "shapes/circle_command.h"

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
#include "shapes/line_command.h"

namespace {

constexpr double FULL_TURN = 6.283184;
// A whole circle is written from 0 to this angle (printed 6.2832).
constexpr double WHOLE_END = 6.28319;
constexpr int ARC = 0x05;
constexpr int FILLED_ARC = 0x65;
// The final unfilled preview, and the picture's dashed-style arc (dashes are not drawn).
constexpr int PREVIEW_COLOUR = 4;
constexpr int DASHED_COLOUR = 5;

// Squares of screen distances reach 640² + 400², beyond 16 bits.
long long squared_distance(int x1, int y1, int x2, int y2) {
    const long long dx = x2 - x1, dy = y2 - y1;
    return dx * dx + dy * dy;
}

int radius_to(int cx, int cy, int x, int y) {
    return static_cast<int>(std::sqrt(static_cast<double>(squared_distance(cx, cy, x, y))));
}

// The whole circle of radius r, and for the thick pen the one inside it.
void whole_circle(int cx, int cy, int r, int pen, int colour) {
    gr_circle(cx, cy, r, r, colour, 0);
    if (pen == PEN_THICK && r > 1) gr_circle(cx, cy, r - 1, r - 1, colour, 0);
}

void arc(int cx, int cy, int r, int pen, int colour, int sx, int sy, int ex, int ey) {
    gr_circle(cx, cy, r, r, colour, ARC, sx, sy, ex, ey);
    if (pen == PEN_THICK && r > 1) gr_circle(cx, cy, r - 1, r - 1, colour, ARC, sx, sy, ex, ey);
}

// The angle of (x, y) seen from the centre, from the positive x axis toward screen y:
// the law of cosines against the point (cx + r, cy), above the centre the other way round.
double angle_of(int cx, int cy, int r, int x, int y) {
    const long long d2 = squared_distance(cx, cy, x, y);
    const long long c2 = squared_distance(cx + r, cy, x, y);
    double cosine = static_cast<double>(static_cast<long long>(r) * r + d2 - c2) /
                    (std::sqrt(static_cast<double>(d2)) * 2.0 * r);
    // Rounding may step just past ±1, where acos has no value.
    cosine = std::fmax(-1.0, std::fmin(1.0, cosine));
    const double angle = std::acos(cosine);
    return y < cy ? FULL_TURN - angle : angle;
}

// (x, y) lies on the ray from the centre through (sx, sy): the arc would be the whole circle.
bool on_start_ray(int cx, int cy, int sx, int sy, int x, int y) {
    const long long ax = sx - cx, ay = sy - cy, bx = x - cx, by = y - cy;
    return ax * by - ay * bx == 0 && ax * bx + ay * by > 0;
}

void show_circle_text(EditorState& st, const char* text) {
    win_locate(st.message_window, 2, 1);
    show_placement_text(st, text);
}

void end_cancelled(EditorState& st) {
    draw_cursor(st.cursor_x, st.cursor_y, st.origin_x, st.origin_y);
    win_clear(st.message_window);
    show_command_legend();
    show_function_keys();
    reset_fill(st);
}

// Reads keys until Return or ESC, moving (x, y) with the cursor keys and J (which first takes
// the cursor mark off (mark_x, mark_y)); `before` runs ahead of every key, `after(true)` takes
// back and `after(false)` draws the preview around each move. Returns the ending scan code.
template <typename Before, typename After>
int place_point(EditorState& st, short& x, short& y, const short& mark_x, const short& mark_y,
                Before before, After after) {
    int scan;
    do {
        before();
        const u16 key = read_key();
        const int shift = reduce_shift_state(read_shift_state());
        scan = key >> 8;
        if (scan == SCAN_J) {
            erase_cursor(mark_x, mark_y, 0);
            jump_cursor(x, y, st.origin_x, st.origin_y);
        }
        after(true);
        move_cursor(key, shift, x, y, st.origin_x, st.origin_y);
        after(false);
    } while (scan != SCAN_RETURN && scan != SCAN_ESC);
    return scan;
}

}  // namespace

void circle_command(EditorState& st) {
    ask_fill(st, FILL_CIRCLE);
    const int cx = st.cursor_x, cy = st.cursor_y;
    const int pen = st.pen_size;
    show_circle_text(st, "半径(円周上描画開始点)を指定して下さい 。(ESC:取消/J:ｼﾞｬﾝﾌﾟ)");

    short sx = st.cursor_x, sy = st.cursor_y;
    int r = 0;
    const int radius_key = place_point(
        st, sx, sy, sx, sy, [] {},
        [&](bool taking_back) {
            if (taking_back) {
                whole_circle(cx, cy, r, pen, 0);
                return;
            }
            r = radius_to(cx, cy, sx, sy);
            whole_circle(cx, cy, r, pen, 7);
        });
    if (radius_key == SCAN_ESC || (sx == cx && sy == cy)) {
        gr_cls();
        erase_cursor(sx, sy, 0);
        win_clear(st.message_window);
        end_cancelled(st);
        return;
    }
    r = radius_to(cx, cy, sx, sy);

    const bool filled = st.fill_density != 99;
    short ex = sx, ey = sy;
    win_locate(st.message_window, 2, 1);
    win_clear(st.message_window);
    if (!filled) {
        show_circle_text(st, "中心角(終了線分上点)を指定して下さい。(Ret:全円/ESC:終了/J:ｼﾞｬﾝﾌﾟ)");
        const int end_key = place_point(
            st, ex, ey, sx, sy,
            [&] {
                gr_pset(cx, cy, 7);
                gr_pset(sx, sy, 7);
            },
            [](bool) {});
        gr_cls();
        if (end_key == SCAN_ESC) {
            erase_cursor(sx, sy, 0);
            erase_cursor(ex, ey, 0);
            end_cancelled(st);
            return;
        }
    }
    gr_cls();
    erase_cursor(ex, ey, 0);

    // Back on the start's ray, or on the centre, there is no arc to end: the whole circle.
    const bool whole = (ex == sx && ey == sy) || (ex == cx && ey == cy) ||
                       on_start_ray(cx, cy, sx, sy, ex, ey);
    double start_angle = 0.0, end_angle = 0.0;
    if (whole) {
        ex = sx;
        ey = sy;
    } else {
        end_angle = angle_of(cx, cy, r, ex, ey);
        start_angle = angle_of(cx, cy, r, sx, sy);
        ex = static_cast<short>(std::cos(end_angle) * r + cx);
        ey = static_cast<short>(std::sin(end_angle) * r + cy);
    }

    const u8 tile = shading_row(st, st.fill_density);
    // Without a border only a fill shows, its edge taken off; the pen thickens outlines only.
    const bool outlined = st.draw_border == 1;
    auto draw = [&](int arc_colour) {
        if (filled) {
            gr_circle(cx, cy, r, r, 7, FILLED_ARC, sx, sy, ex, ey, 1, &tile);
            if (!outlined) gr_circle(cx, cy, r, r, 0, 0);
        } else if (outlined) {
            arc(cx, cy, r, pen, arc_colour, sx, sy, ex, ey);
        }
    };
    draw(PREVIEW_COLOUR);

    const int answer = confirm_shape(st.line_style == LINE_DASHED ? CONFIRM_ARC : CONFIRM_PLAIN);
    gr_cls();
    if (answer == CONFIRM_OK) {
        process().unsaved = 1;
        select_plane(PICTURE_PLANE);
        draw(st.line_style == LINE_DASHED ? DASHED_COLOUR : 7);
        select_plane(OVERLAY_PLANE);

        PendingLines& slots = pending_lines();
        if (filled) {
            write_shading(slots[st.pending_count], 0);
            st.pending_count = static_cast<i16>(count_pending_line(st.pending_count));
            st.pending_count = static_cast<i16>(write_arc(slots[st.pending_count], cx, cy, r, r, 0.0,
                                                          WHOLE_END, st.draw_border, st.pending_count));
            write_shading(slots[st.pending_count], st.fill_density);
            st.pending_count = static_cast<i16>(count_pending_line(st.pending_count));
        }
        const double first = whole ? 0.0 : end_angle;
        const double second = whole ? WHOLE_END : start_angle;
        st.pending_count = static_cast<i16>(write_arc(slots[st.pending_count], cx, cy, r, r, first,
                                                      second, st.draw_border, st.pending_count));
    }

    erase_cursor(ex, ey, 0);
    erase_cursor(sx, sy, 0);
    draw_cursor(st.cursor_x, st.cursor_y, st.origin_x, st.origin_y);
    reset_fill(st);
    show_function_keys();
}
