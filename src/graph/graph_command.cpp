/*
 * Lays out a graph area with the cursor in four steps, then plots typed formulas into it. Each
 * step stores its point in one GraphFrame and reads the points set before it, so their order is
 * fixed. The frame and axes go on the grid plane and the moving band on the overlay, which is
 * selected again after each switch. ESC in a step ends the command with the pending count
 * unchanged; an empty formula or a declined further graph ends it later.
 */
#include "graph/graph_command.h"

#include "editor/cursor.h"
#include "editor/editor_state.h"
#include "editor/prompts.h"
#include "editor/run_editor.h"
#include "editor/screen_planes.h"
#include "editor/status_line.h"
#include "graph/formula.h"
#include "graph/plot_graph.h"
#include "pc98/graphics.h"
#include "pc98/keys.h"
#include "pc98/text_screen.h"
#include "pc98/text_window.h"
#include "shapes/confirm_shape.h"

namespace {

constexpr int FIRST_STEP = 20;  // the corner and the unit points start this far away
constexpr int TYPED_SIZE = 80;

constexpr const char* AREA_PROMPT = " ｸﾞﾗﾌ描画領域の右下頂点を指定して下さい。(Ret:決定/ESC:取消)";
constexpr const char* ORIGIN_PROMPT = " ｸﾞﾗﾌ描画領域内に座標原点を指定して下さい。(Ret:決定/ESC:取消)";
constexpr const char* X_UNIT_PROMPT =
    " (1,0)または(π,0)の位置を指定して下さい。(Ret:(1,0)/P:(π,0)/ESC:取消)";
constexpr const char* Y_UNIT_PROMPT = " (0,1)の位置を指定して下さい。(ESC:取消)";

constexpr const char* FORMULA_HELP_LINES[] = {
    " <演算記号>\n\n",
    " 四則計算:+,-,*,/  ｶｯｺ:()  累乗:^  平方根:sq\n\n",
    " <組み込み関数>\n\n",
    " 三角関数:sin,cos,tan  対数:log 常用対数 ln 自然対数 |絶対値\n\n",
    " <定数>      PI(円周率)　E(自然対数の底)\n\n",
    " <変域指定>  [x1,x2] 省略可　(π,0)指定の場合は1でπﾗｼﾞｱﾝ\n\n",
    " <例>  \n\n",
    " x^3+x^2-2x+1,log(x+1)-sqx,xsinx[-1,1],|(x+2)(x-1)|[-2,1]",
};

bool wide() { return process().wide_screen == 1; }

// The command's own message window; on the enlarged screen the prompts go to row 25.
struct Prompts {
    // Opened only on the normal screen. On the enlarged one it stays unopened, so every method has
    // to test wide() before touching it.
    TextWindow window;
    Prompts() {
        if (!wide()) win_open(window, 1, 21, 80, 24, WIN_ROUNDED, 7, 5);
    }
    void show(const char* text) {
        if (wide()) {
            show_row_message(25, 1, text);
            return;
        }
        win_clear(window);
        win_locate(window, 2, 1);
        win_puts(window, text);
    }
    void clear() {
        if (!wide()) win_clear(window);
    }
    void close() {
        if (!wide()) win_close(window);
    }
};

struct Key {
    u16 code = 0;
    int shift = 0;
    // The high byte: code 0x1234 gives 0x12. The loops below compare this and ignore the
    // character.
    int scan() const { return code >> 8; }
};

Key next_key() {
    Key k;
    k.code = read_key();
    k.shift = reduce_shift_state(read_shift_state());
    return k;
}

void draw_band(const GraphFrame& f, short qx, short qy, int colour) {
    // Colour 0 erases, with a solid pattern so that it covers each dot whatever dashes were drawn.
    gr_line(f.cx, f.cy, qx, qy, colour, 1, 1, colour == 0 ? 0xFFFF : DASH_PATTERN);
}

// Removes the frame and axes from the grid plane and the band that place_area leaves on the
// overlay. It needs f.qx and f.qy, so place_area must have succeeded.
void erase_marks(const GraphFrame& f) {
    select_plane(GRID_PLANE);
    clear_drawing_area();
    select_plane(OVERLAY_PLANE);
    draw_band(f, f.qx, f.qy, 0);
}

// Cursor steps of the unit-point steps: the grid pitch, one dot with Shift.
int unit_step(int shift) {
    if (shift == 0) return editor_state().grid_pitch;
    return shift == 1 ? 1 : 0;
}

struct Readout {
    int x, y;
};

// Step 1. False when the command ends.
bool place_area(GraphFrame& f, const Readout& r) {
    erase_cursor(f.cx, f.cy, 0);
    short qx = static_cast<short>(f.cx + FIRST_STEP);
    short qy = static_cast<short>(f.cy + FIRST_STEP);
    draw_cursor(qx, qy, r.x, r.y);
    draw_band(f, qx, qy, 7);
    Key k;
    do {
        k = next_key();
        // The band has to go before move_cursor changes qx and qy, as it can only be erased where
        // it was drawn.
        draw_band(f, qx, qy, 0);
        move_cursor(k.code, k.shift, qx, qy, r.x, r.y);
        draw_band(f, qx, qy, 7);
    } while (k.scan() != SCAN_RETURN && k.scan() != SCAN_ESC);
    erase_cursor(qx, qy, 0);
    // The corner must lie strictly right of and below (cx, cy): from 100,100 a corner at 100,150
    // is refused, having no columns to plot. Refusal ends the command after a message, ESC without
    // one.
    if (k.scan() == SCAN_RETURN && qx > f.cx && qy > f.cy) {
        f.qx = qx;
        f.qy = qy;
        select_plane(GRID_PLANE);
        gr_line(f.cx, f.cy, f.qx, f.qy, 7, 1, 1, DASH_PATTERN);
        select_plane(OVERLAY_PLANE);
        return true;
    }
    if (k.scan() == SCAN_RETURN) ask_yes_no(5, 22, "描画領域の指定が無効です。 ");
    clear_drawing_area();
    return false;
}

// Step 2.
bool place_origin(GraphFrame& f, Readout& r) {
    short x = static_cast<short>((f.cx + f.qx) / 2);
    short y = static_cast<short>((f.cy + f.qy) / 2);
    draw_cursor(x, y, r.x, r.y);
    Key k;
    do {
        k = next_key();
        move_cursor(k.code, k.shift, x, y, r.x, r.y);
    } while (k.scan() != SCAN_RETURN && k.scan() != SCAN_ESC);
    erase_cursor(x, y, 0);
    if (k.scan() == SCAN_ESC) {
        erase_marks(f);
        return false;
    }
    f.sx = x;
    f.sy = y;
    // r is a reference, so the new origin also becomes the base of the readout in the two unit
    // steps.
    r = {f.sx, f.sy};
    show_status_line(f.cx, f.cy, f.sx, f.sy, 0, 0);
    select_plane(GRID_PLANE);
    gr_line(f.cx, f.sy, f.qx, f.sy, 7, 0, 1, DASH_PATTERN);
    gr_line(f.sx, f.cy, f.sx, f.qy, 7, 0, 1, DASH_PATTERN);
    select_plane(OVERLAY_PLANE);
    return true;
}

// Step 3: the point on the origin's row; sets pi_mode for P. Returns the ending scan code.
int place_x_unit(GraphFrame& f, const Readout& r, int& pi_mode) {
    pi_mode = 0;
    f.ux = static_cast<i16>(f.sx + FIRST_STEP);
    draw_cursor(f.ux, f.sy, r.x, r.y);
    for (;;) {
        const Key k = next_key();
        const int step = unit_step(k.shift);
        if (k.scan() == SCAN_RIGHT || k.scan() == SCAN_LEFT) {
            erase_cursor(f.ux, f.sy, 0);
            f.ux = static_cast<i16>(f.ux + (k.scan() == SCAN_RIGHT ? step : -step));
            draw_cursor(f.ux, f.sy, r.x, r.y);
        }
        const bool ending = k.scan() == SCAN_P || k.scan() == SCAN_RETURN || k.scan() == SCAN_ESC;
        // No key, ESC included, ends the step while the point stands on the origin: graph_scale
        // would get 0 dots per unit, and column_x divides by that. Left of the origin is fine, as
        // only the distance counts.
        if (ending && f.ux != f.sx) {
            erase_cursor(f.ux, f.sy, 0);
            if (k.scan() == SCAN_P) pi_mode = 1;
            return k.scan();
        }
    }
}

// Step 4: the point on the origin's column.
int place_y_unit(GraphFrame& f, const Readout& r) {
    // Screen rows grow downward, so (0,1) starts above the origin at a smaller row: origin row 200
    // gives 180.
    f.uy = static_cast<i16>(f.sy - FIRST_STEP);
    draw_cursor(f.sx, f.uy, r.x, r.y);
    for (;;) {
        const Key k = next_key();
        const int step = unit_step(k.shift);
        if (k.scan() == SCAN_DOWN || k.scan() == SCAN_UP) {
            erase_cursor(f.sx, f.uy, 0);
            f.uy = static_cast<i16>(f.uy + (k.scan() == SCAN_DOWN ? step : -step));
            draw_cursor(f.sx, f.uy, r.x, r.y);
        }
        const bool ending = k.scan() == SCAN_RETURN || k.scan() == SCAN_ESC;
        if (ending && f.uy != f.sy) {
            erase_cursor(f.sx, f.uy, 0);
            return k.scan();
        }
    }
}

// Help, formula input and the plot, until a graph is finished (true) or the formula is
// empty (false).
bool plot_formulas(const GraphFrame& f, Prompts& prompts, int pi_mode, int& pending_count) {
    int again = PLOT_AGAIN;
    while (again == PLOT_AGAIN) {
        gr_screen(2, 2, 0, 0);
        TextWindow help;
        win_open(help, 7, 2, 73, 19, WIN_ROUNDED, 7, 6);
        win_title(help, 0, 0, 6, " Usage ");
        win_locate(help, 1, 1);
        for (const char* line : FORMULA_HELP_LINES) win_puts(help, line);

        char typed[TYPED_SIZE] = "";
        char prepared[PREPARED_TEXT_MAX + 1] = "";
        char formula[FORMULA_TEXT_MAX + 1] = "";
        clear_row(25);
        input_line(typed, sizeof typed, "関数式を入力して下さい", 3, 21, 2);
        // Products are made explicit first, then the domain is split off the prepared text.
        // pi_mode goes along because the bounds then count in multiples of π.
        insert_implicit_products(typed, prepared, sizeof prepared);
        double x1 = 0, x2 = 0;
        split_formula_and_domain(prepared, pi_mode, formula, sizeof formula, x1, x2);
        win_close(help);

        // An empty formula is the way out. The grid plane is cleared here because plot_graph,
        // which clears it when a graph is finished, is not reached in this round.
        if (formula[0] == '\0') {
            prompts.clear();
            select_plane(GRID_PLANE);
            clear_drawing_area();
            select_plane(OVERLAY_PLANE);
            gr_cls();
            return false;
        }
        // Comes back as PLOT_AGAIN for a malformed or retyped formula. A cancelled plot also ends
        // the loop, so true does not mean that something was written.
        again = plot_graph(f, formula, pending_count, pi_mode, x1, x2);
    }
    return true;
}

}  // namespace

int run_graph_command(int origin_x, int origin_y, int x, int y, int pending_count) {
    GraphFrame f;
    f.cx = static_cast<i16>(x);
    f.cy = static_cast<i16>(y);
    Readout readout{origin_x, origin_y};
    // Reset once per command, not per formula, so a graph laid over another starts at the zoom the
    // last one was left at.
    reset_graph_zoom();
    clear_row(25);
    Prompts prompts;

    prompts.show(AREA_PROMPT);
    if (!place_area(f, readout)) {
        prompts.close();
        return pending_count;
    }
    prompts.show(ORIGIN_PROMPT);
    if (!place_origin(f, readout)) {
        prompts.close();
        return pending_count;
    }
    int pi_mode = 0;
    prompts.show(X_UNIT_PROMPT);
    if (place_x_unit(f, readout, pi_mode) == SCAN_ESC) {
        // The frame and axes are on screen by now, so this exit and the next must erase them; the
        // earlier steps do so themselves.
        erase_marks(f);
        prompts.close();
        return pending_count;
    }
    show_status_line(f.cx, f.cy, f.sx, f.sy, 0, 0);
    prompts.show(Y_UNIT_PROMPT);
    if (place_y_unit(f, readout) == SCAN_ESC) {
        erase_marks(f);
        prompts.close();
        return pending_count;
    }
    prompts.clear();

    while (plot_formulas(f, prompts, pi_mode, pending_count)) {
        clear_legend_rows();
        if (ask_yes_no(5, 22, "他のｸﾞﾗﾌを重ねますか(y:Ret/n:else) ") != 1) break;
    }

    prompts.clear();
    prompts.close();
    txt_cursor_mode(1);
    select_plane(GRID_PLANE);
    gr_line(f.cx, f.cy, f.qx, f.qy, 0, 1, 1, 0xFFFF);
    select_plane(OVERLAY_PLANE);
    return pending_count;
}
