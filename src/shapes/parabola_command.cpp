#include "shapes/parabola_command.h"

#include "editor/cursor.h"
#include "editor/run_editor.h"
#include "editor/screen_planes.h"
#include "editor/status_line.h"
#include "pc98/graphics.h"
#include "pc98/keys.h"
#include "pc98/text_window.h"
#include "picture/tpic_writers.h"
#include "shapes/confirm_shape.h"
#include "shapes/pending_text.h"

namespace {

constexpr int RECORD_STEP = 5;  // dots between the written path points

struct Parabola {
    int x0, y0;  // vertex
    int x1;      // end point's column, right of the vertex
    double a;
    double at(double x) const { return (x0 - x) * (x0 - x) * a + y0; }
    int first() const { return 2 * x0 - x1; }
};

// The curve as dots: tenths of a dot apart for a solid line, whole dots for a dashed one,
// whose gaps where the curve is steep make it look dashed. Counted in whole steps so the
// end column is reached exactly.
void draw_dots(const Parabola& p, int line_style, int pen_size, int colour) {
    const int per_dot = line_style == LINE_DASHED ? 1 : 10;
    const long steps = static_cast<long>(p.x1 - p.first()) * per_dot;
    for (long i = 0; i <= steps; ++i) {
        const double x = p.first() + static_cast<double>(i) / per_dot;
        const double y = p.at(x);
        gr_pset(static_cast<int>(x), static_cast<int>(y), colour);
        if (pen_size == PEN_THICK) {
            // Thick as the printed pen is, across a steep curve too, as thick lines are.
            gr_pset(static_cast<int>(x), static_cast<int>(y - 1), colour);
            gr_pset(static_cast<int>(x) + 1, static_cast<int>(y), colour);
        }
    }
}

// Path points every RECORD_STEP dots out from the vertex, and both ends: when the half width
// is no multiple of the step, steps from the left end would miss the vertex (the printed
// chords cut it off) and stop short of the right end.
int write_parabola(const Parabola& p, int line_style, int pending_count) {
    pending_count = put_pending_text(pending_count, "%VARNstart\n");
    const int reach = (p.x1 - p.x0) / RECORD_STEP * RECORD_STEP;
    auto point = [&](int x) {
        pending_count = write_path_point(pending_count, x * 10, static_cast<int>(p.at(x) * 10));
    };
    if (p.x0 - reach != p.first()) point(p.first());
    for (int x = p.x0 - reach; x <= p.x0 + reach; x += RECORD_STEP) point(x);
    if (p.x0 + reach != p.x1) point(p.x1);
    return put_pending_text(pending_count, line_style == LINE_DASHED
                                               ? "\\special{da 0.05}%\n%VARNend\n"
                                               : "\\special{fp}%\n%VARNend\n");
}

}  // namespace

int draw_parabola(int x, int y, int /*second_x*/, int /*second_y*/, int origin_x, int origin_y,
                  int line_style, int pen_size, int pending_count) {
    constexpr const char* TEXT = "ｸﾞﾗﾌの端点を指定して下さい。(ESC:取消)";
    TextWindow window;
    win_open(window, 1, 21, 80, 24, WIN_ROUNDED, 7, 5);
    if (process().wide_screen) {
        show_row_message(25, 1, TEXT);
    } else {
        win_clear(window);
        win_locate(window, 2, 1);
        win_puts(window, TEXT);
    }

    short ex = static_cast<short>(x), ey = static_cast<short>(y);
    int scan;
    do {
        gr_pset(x, y, 7);  // the moving cursor may have taken the vertex dot away
        const u16 key = read_key();
        const int shift = reduce_shift_state(read_shift_state());
        scan = key >> 8;
        move_cursor(key, shift, ex, ey, origin_x, origin_y);
    } while (scan != SCAN_RETURN && scan != SCAN_ESC);

    if (scan == SCAN_ESC) {
        win_clear(window);
        erase_cursor(ex, ey, 0);
        draw_cursor(x, y, origin_x, origin_y);
        show_command_legend();
        if (process().wide_screen) show_function_keys();  // the instruction leaves row 25
        win_close(window);
        return pending_count;
    }

    erase_cursor(ex, ey, 0);
    const int x1 = ex < x ? 2 * x - ex : ex;
    const double width = static_cast<double>(x1 - x);
    if (width != 0) {
        const Parabola p{x, y, x1, (ey - y) / (width * width)};
        draw_dots(p, line_style, pen_size, 7);
        const int answer = confirm_shape(CONFIRM_PLAIN);
        gr_cls();
        if (answer == CONFIRM_OK) {
            process().unsaved = 1;
            select_plane(PICTURE_PLANE);
            draw_dots(p, line_style, pen_size, 7);
            select_plane(OVERLAY_PLANE);
            pending_count = write_parabola(p, line_style, pending_count);
        } else {
            erase_cursor(ex, ey, 0);
        }
    }
    draw_cursor(x, y, origin_x, origin_y);
    show_function_keys();
    win_close(window);
    return pending_count;
}

void parabola_command(EditorState& st) {
    st.pending_count = static_cast<i16>(draw_parabola(st.cursor_x, st.cursor_y, st.second_x,
                                                      st.second_y, st.origin_x, st.origin_y,
                                                      st.line_style, st.pen_size, st.pending_count));
}
