#include "graph/plot_graph.h"

#include <algorithm>

#include "editor/cursor.h"
#include "editor/editor_state.h"
#include "editor/prompts.h"
#include "editor/screen_planes.h"
#include "editor/status_line.h"
#include "graph/formula.h"
#include "graph/graph_record.h"
#include "pc98/graphics.h"
#include "pc98/text_screen.h"
#include "pc98/text_window.h"
#include "picture/graph_dots.h"
#include "shapes/confirm_shape.h"

namespace {

constexpr int ATTR_BLINKING_WHITE = 0x17;
constexpr int SCREEN_COLUMNS = 640;
constexpr double PI_DOMAIN = 3.14;  // the factor the domain was multiplied by in pi mode

i16 graph_zoom_x = 0;
i16 graph_zoom_y = 0;

void dashed_line(int x1, int y1, int x2, int y2) { gr_line(x1, y1, x2, y2, 7, 0, 1, DASH_PATTERN); }

int wait_row() { return process().wide_screen == 1 ? 25 : 22; }

void draw_frame_and_axes(const GraphFrame& f) {
    select_plane(GRID_PLANE);
    gr_line(f.cx, f.cy, f.qx, f.qy, 7, 1, 1, DASH_PATTERN);
    dashed_line(f.cx, f.sy, f.qx, f.sy);
    dashed_line(f.sx, f.cy, f.sx, f.qy);
    select_plane(OVERLAY_PLANE);
}

void draw_domain_line(const GraphFrame& f, const GraphScale& scale, double bound) {
    int column = 0;
    if (!truncate_16(bound * scale.x_unit + f.sx, column)) return;
    if (column < 0 || column >= SCREEN_COLUMNS) return;
    dashed_line(column, f.cy, column, f.qy);
}

// The graph on the selected plane. Inside the domain each point is joined to the point of the
// column before, as the picture text's path joins them in print; outside it only every third
// column is drawn, as single dots; both in the pen the print strokes them with. Columns off
// the screen show nothing and are not evaluated.
void draw_graph(const GraphFrame& f, const GraphScale& scale, const char* formula, double x1,
                double x2) {
    const int first = std::max<int>(f.cx, 0);
    const int end = std::min<int>(f.qx, SCREEN_COLUMNS);
    const bool thick = editor_state().pen_size == PEN_THICK;
    bool joined = false;  // the column before gave a point inside the domain
    int previous_row = 0;
    for (int column = first; column < end; ++column) {
        double x = column_x(f, scale, column);
        if (x <= x1 || x >= x2) {
            joined = false;
            column += 2;
            if (column >= end) break;
            x = column_x(f, scale, column);
        }
        const GraphSample s = sample_graph(formula, x, f, scale);
        if (!s.point) {
            joined = false;
            continue;
        }
        draw_graph_dot(column, s.row, joined, column - 1, previous_row, thick);
        joined = x > x1 && x < x2;
        previous_row = s.row;
    }
}

void show_formula_line(const char* formula, int pi_mode, double x1, double x2) {
    clear_row(1);
    if (pi_mode == 1)
        txt_printf_at_attr(4, 1, ATTR_CYAN, "関数の式 : %s   変域 [%gπ,%gπ]", formula,
                           x1 / PI_DOMAIN, x2 / PI_DOMAIN);
    else
        txt_printf_at_attr(4, 1, ATTR_CYAN, "関数の式 : %s   変域 [%g,%g]", formula, x1, x2);
}

bool is_redraw(int code) { return code >= CONFIRM_ZOOM_IN && code <= CONFIRM_RIGHT; }

void apply_redraw(int code) {
    switch (code) {
    case CONFIRM_ZOOM_IN:
        ++graph_zoom_x;
        ++graph_zoom_y;
        break;
    case CONFIRM_ZOOM_OUT:
        --graph_zoom_x;
        --graph_zoom_y;
        break;
    case CONFIRM_UP: ++graph_zoom_y; break;
    case CONFIRM_DOWN: --graph_zoom_y; break;
    case CONFIRM_LEFT: --graph_zoom_x; break;
    case CONFIRM_RIGHT: ++graph_zoom_x; break;
    default: break;
    }
}

// One redraw: frame, axes, domain lines, preview and the formula line; returns the answer.
int show_preview(const GraphFrame& f, const GraphScale& scale, const char* formula, int pi_mode,
                 double x1, double x2) {
    draw_frame(7, 3, 73, 18, WIN_BAND, 7, 7, 7);  // the help window's cells, so the graphics show
    draw_frame_and_axes(f);
    clear_row(25);
    txt_printf_at_attr(3, wait_row(), ATTR_BLINKING_WHITE, "%s",
                       "ｸﾞﾗﾌ描画中　しばらくお待ち下さい．．．");
    draw_domain_line(f, scale, x1);
    draw_domain_line(f, scale, x2);
    draw_graph(f, scale, formula, x1, x2);
    show_formula_line(formula, pi_mode, x1, x2);
    const int code = confirm_shape(CONFIRM_GRAPH);
    clear_row(1);
    return code;
}

void write_graph(const GraphFrame& f, const GraphScale& scale, const char* formula, int& pending_count,
                 double x1, double x2) {
    clear_row(25);
    txt_printf_at_attr(3, wait_row(), ATTR_BLINKING_WHITE, "%s", "しばらくお待ち下さい．．．");
    select_plane(PICTURE_PLANE);
    txt_cursor_mode(1);
    draw_graph(f, scale, formula, x1, x2);
    select_plane(OVERLAY_PLANE);
    process().unsaved = 1;
    pending_count = write_graph_record(f, scale, formula, x1, x2, pending_count);
}

}  // namespace

void reset_graph_zoom() {
    graph_zoom_x = 0;
    graph_zoom_y = 0;
}

int plot_graph(const GraphFrame& frame, const char* formula, int& pending_count, int pi_mode,
               double x1, double x2) {
    select_plane(OVERLAY_PLANE);
    clear_drawing_area();
    txt_cursor_mode(1);

    int code = CONFIRM_ZOOM_IN;
    GraphScale scale;
    while (is_redraw(code)) {
        int status = EVAL_OK;
        evaluate_formula(formula, 0, status);
        if (status == EVAL_MALFORMED) {
            ask_yes_no(5, 22, "式の形が不正です。 ");
            return PLOT_AGAIN;
        }
        scale = graph_scale(frame, pi_mode, graph_zoom_x, graph_zoom_y);
        code = show_preview(frame, scale, formula, pi_mode, x1, x2);
        apply_redraw(code);
        if (is_redraw(code)) clear_drawing_area();
    }

    if (code == CONFIRM_REINPUT) {
        clear_drawing_area();
        return PLOT_AGAIN;  // the frame and axes stay for the next formula
    }
    select_plane(GRID_PLANE);
    clear_drawing_area();
    select_plane(OVERLAY_PLANE);
    clear_drawing_area();
    if (code == CONFIRM_OK) write_graph(frame, scale, formula, pending_count, x1, x2);
    clear_row(25);
    return PLOT_DONE;
}
