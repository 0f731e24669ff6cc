/*
 * Carries a previewed shape through the user's questions to its drawing on the picture.
 * confirm_shape prints the mode's question, turns keys into results until one answers, then blanks
 * rows 22 and 23. finish_shape puts that between an overlay preview and the final drawing and
 * writing. ask_fill leaves its answers in the editor state, and finish_shape resets them only
 * after its draw and write callbacks have run. The remaining functions look up shading tiles and
 * draw lines and boxes in a given style and pen.
 */
#include "shapes/confirm_shape.h"

#include <cstdlib>

#include "editor/cursor.h"
#include "editor/prompts.h"
#include "editor/status_line.h"
#include "pc98/graphics.h"
#include "pc98/keys.h"
#include "pc98/text_screen.h"
#include "pc98/text_window.h"
#include "picture/shading_tiles.h"

namespace {

constexpr const char* KEEP_IT = "よろしいですか?(Ret:確定 ESC:取消) ";

struct ConfirmTexts {
    const char* row22;  // null: the question alone, on row 22
    // Null when row 22 already holds the whole question. Graph mode prints this row without a
    // test, so its text must be set.
    const char* row23;
    const char* wide;   // the single line on row 25 of the enlarged screen
};

ConfirmTexts texts_for(int mode) {
    switch (mode) {
    case CONFIRM_ARC:
        return {"円弧では破線指定が無効になります。　                    　　　", KEEP_IT, KEEP_IT};
    case CONFIRM_GRAPH:
        return {"【再描画】Z:拡大 W:縮小 ｶｰｿﾙ:軸方向拡大縮小 I:再入力【説明】HELP", KEEP_IT,
                "よろしいですか?(Ret:確定 ESC:取消 Z/W/ｶｰｿﾙ/I/HELP) "};
    case CONFIRM_ERASE: {
        constexpr const char* erase = "網掛け部分を消去します。よろしいですか?(Ret:確定 ESC:取消) ";
        return {erase, nullptr, erase};
    }
    case CONFIRM_POLYGON:
        return {"塗りつぶし指摘がある場合は確定後有効となります。         　　 ", KEEP_IT, KEEP_IT};
    default:
        return {KEEP_IT, nullptr, KEEP_IT};
    }
}

// The result for a key, or -1 while the question stays.
int answer_for(int mode, u16 key) {
    // The high byte of a key is its scan code, so Return and ESC answer in every mode whatever the
    // low byte holds.
    switch (key >> 8) {
    case SCAN_RETURN: return CONFIRM_OK;
    case SCAN_ESC: return CONFIRM_CANCELLED;
    default: break;
    }
    // The redraw keys count only for the graph; with a polygon, Z gives -1 and confirm_shape keeps
    // waiting.
    if (mode != CONFIRM_GRAPH) return -1;
    switch (key >> 8) {
    case 0x17: return CONFIRM_REINPUT;  // I
    case 0x29: return CONFIRM_ZOOM_IN;  // Z
    case SCAN_W: return CONFIRM_ZOOM_OUT;
    case SCAN_UP: return CONFIRM_UP;
    case SCAN_DOWN: return CONFIRM_DOWN;
    case SCAN_LEFT: return CONFIRM_LEFT;
    case SCAN_RIGHT: return CONFIRM_RIGHT;
    default: return -1;
    }
}

void show_question(int mode) {
    const ConfirmTexts texts = texts_for(mode);
    if (process().wide_screen == 1) {
        show_row_message(25, 2, texts.wide);
        return;
    }
    if (mode == CONFIRM_GRAPH) {
        txt_printf_at_attr(3, 22, ATTR_WHITE, "%s", texts.row22);
        txt_printf_at_attr(3, 23, ATTR_YELLOW, "%s", texts.row23);
        return;
    }
    clear_legend_rows();
    txt_locate(3, 22);
    txt_puts(texts.row22);
    if (texts.row23) {
        txt_locate(3, 23);
        txt_puts(texts.row23);
    }
}

void blank_question_rows() {
    for (int row : {22, 23}) {
        txt_locate(3, row);
        txt_printf("%73s", "");
    }
}

constexpr const char* REDRAW_HELP_LINES[] = {
    "<再描画ｺﾏﾝﾄﾞ>\n\n",
    "  Z  :座標原点を中心に拡大し再描画(Zoom)\n",
    "  W  :座標原点を中心に縮小し再描画(Wide)\n",
    "  → :X 軸方向に拡大し再描画\n",
    "  ← :X 軸方向に縮小し再描画\n",
    "  ↑ :Y 軸報告に拡大し再描画\n",
    "  ↓ :Y 軸方向に縮小し再描画\n",
    "  I  :座標軸を保持し関数式を再入力(Input)",
};

// Density prompts: the polygon's has one closing parenthesis more.
constexpr const char* DENSITY_PROMPT = "塗りつぶし濃度(白 0-10 黒)/Ret=5";
constexpr const char* POLYGON_DENSITY_PROMPT = "塗りつぶし濃度(白 0-10 黒)/Ret=5)";
constexpr std::size_t DENSITY_FIELD = 16;

// The number the text starts with, as the C library reads it (blanks and a sign allowed), 0
// when there is none; values far out of range stay out of range without overflowing.
long leading_number(const char* text) { return std::strtol(text, nullptr, 10); }

}  // namespace

int confirm_shape(int mode) {
    txt_set_attr(ATTR_YELLOW);
    show_question(mode);
    txt_set_attr(ATTR_WHITE);
    txt_cursor_mode(1);

    // Every result is 0 or more, cancel being 0, so -1 can stand for no answer yet.
    int result = -1;
    while (result < 0) {
        const u16 key = read_key();
        // HELP is taken here and not in answer_for because it gives no result: the page is shown
        // and the wait goes on.
        if (mode == CONFIRM_GRAPH && (key >> 8) == SCAN_HELP) {
            show_redraw_help();
            continue;
        }
        result = answer_for(mode, key);
    }
    blank_question_rows();
    return result;
}

void show_redraw_help() {
    gr_screen(2, 2, 0, 0);
    TextWindow win;
    win_open(win, 7, 5, 73, 15, WIN_ROUNDED, ATTR_WHITE, ATTR_YELLOW);
    win_title(win, 0, 0, ATTR_YELLOW, " Usage ");
    win_locate(win, 2, 1);
    for (const char* line : REDRAW_HELP_LINES) win_puts(win, line);
    key_wait();
    win_close(win);
    gr_screen(2, 0, 0, 7);
}

int ask_fill(EditorState& state, int shape) {
    const bool polygon = shape == FILL_POLYGON;
    const int row = polygon ? 23 : 22;
    // Starts from density 99 and border 1, so a no below or a number out of range leaves the shape
    // unfilled.
    reset_fill(state);
    if (!ask_yes_no(3, row, "内部を塗りつぶしますか(y:Ret/n:else) ")) return 1;
    if (polygon && !ask_yes_no(3, 23, "現在のカーソル位置が多角形の内部になりますか(y/Ret/n:else) ")) {
        show_function_keys();
        return 0;
    }
    state.draw_border = ask_yes_no(3, row, "境界を描きますか(y:Ret/n:else) ") ? 1 : 0;

    char density[DENSITY_FIELD];
    input_line(density, sizeof density, polygon ? POLYGON_DENSITY_PROMPT : DENSITY_PROMPT, 3, 21, 5);
    if (density[0] != '\0') {
        // A leading carriage return counts as 5. Text with no number reads as 0, which is in range
        // and accepted; 12 is rejected and leaves 99.
        const long value = density[0] == '\r' ? 5 : leading_number(density);
        if (value >= 0 && value <= 10) state.fill_density = static_cast<i16>(value);
    } else if (shape == FILL_BOX || shape == FILL_ELLIPSE) {
        state.fill_density = 5;
    }
    txt_cursor_mode(1);
    return 1;
}

int finish_shape(EditorState& state, int mode, const std::function<void(int colour)>& draw,
                 const std::function<void()>& write) {
    draw(7);
    const int result = confirm_shape(mode);
    // The overlay preview goes whatever the answer; a kept shape is then drawn anew on the picture
    // plane.
    gr_cls();
    if (result == CONFIRM_OK) {
        process().unsaved = 1;
        // The third argument 1 directs drawing to the picture plane; the call after draw sets it
        // back to 0, the overlay, before the cursor is redrawn.
        gr_screen(2, 0, 1, 7);
        draw(7);
        gr_screen(2, 0, 0, 7);
        write();
    }
    draw_cursor(state.cursor_x, state.cursor_y, state.origin_x, state.origin_y);
    reset_fill(state);
    show_function_keys();
    return result;
}

u8 shading_row(const EditorState& state, int density) {
    if (density < 0 || density >= TILE_COUNT) return 0;
    return state.tile_patterns[density];
}

std::array<u8, 4> shading_tile(const EditorState& state, int density) {
    return four_row_tile(state.tile_patterns, TILE_COUNT, density);
}

void draw_shape_line(int x1, int y1, int x2, int y2, int colour, int line_style, int pen_size) {
    const int kind = line_style == 2 ? 1 : 0;
    gr_line(x1, y1, x2, y2, colour, 0, kind, DASH_PATTERN);
    if (pen_size != 2) return;
    // The thick pen adds one copy a dot up and one a dot right: a line from (10,20) to (50,20)
    // also runs at y 19, and from x 11 to 51.
    gr_line(x1, y1 - 1, x2, y2 - 1, colour, 0, kind, DASH_PATTERN);
    gr_line(x1 + 1, y1, x2 + 1, y2, colour, 0, kind, DASH_PATTERN);
}

void draw_shape_box(int x1, int y1, int x2, int y2, int colour, int line_style, int pen_size) {
    const int pattern = line_style == 2 ? DASH_PATTERN : 0xFFFF;
    gr_line(x1, y1, x2, y2, colour, 1, 1, pattern);
    // The second box lies inside only when x1 < x2 and y1 < y2: (10,10)-(50,40) gains
    // (11,11)-(49,39).
    if (pen_size == 2) gr_line(x1 + 1, y1 + 1, x2 - 1, y2 - 1, colour, 1, 1, pattern);
}
