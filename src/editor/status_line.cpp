/*
 * Writes the editor's fixed texts on the text screen: the status fields on row 1, the command
 * legend on rows 22 and 23, the function-key bar on row 25 and the help window. Values come in as
 * arguments or from process(), and nothing is remembered between calls, so a caller has to draw
 * again after a change. Multi-coloured rows are built by setting a position once and letting each
 * put continue where the last one stopped, which makes the order of the calls the layout.
 */
#include "editor/status_line.h"

#include <cstring>

#include "editor/editor_state.h"
#include "pc98/graphics.h"
#include "pc98/keys.h"
#include "pc98/text_screen.h"
#include "pc98/text_window.h"

namespace {

constexpr int ATTR_LABEL = 39;  // white, reversed
constexpr int FKEY_ROW = 25;
constexpr int LABEL_BYTES = 6;
constexpr u8 SCAN_F6 = 0x67;  // the help page is written again for HELP and f.6

// The status line's position fields count from the origin, y upwards; the division is the
// 16-bit one of the display, rounded toward zero.
i16 relative(int value, int from) { return static_cast<i16>(value - from); }

void put_at(int column, int row, int attr, const char* text) {
    txt_locate(column, row);
    txt_set_attr(attr);
    txt_puts(text);
}

void put(int attr, const char* text) {
    txt_set_attr(attr);
    txt_puts(text);
}

struct LegendItem {
    const char* key;
    const char* name;
};

// Printed as one run, so the blanks at the end of each name make the gaps between entries.
constexpr LegendItem SHAPE_LEGEND[] = {
    {"L", ":線分 　"}, {"B", ":ﾎﾞｯｸｽ  "}, {"C", ":円・弧  "}, {"O", ":楕円 　"},
    {"V", ":矢印 　"}, {"P", ":打点 　"}, {"W", ":放物線  "}, {"R", ":多角形　"},
};

struct FkeyLabel {
    int column;
    const char* text;
};

// Columns step by 7, a six-byte label and one blank: 5 to 10, then 12 to 17. Columns 1 to 3 are
// left for the mode tag.
constexpr FkeyLabel LEFT_LABELS[] = {
    {5, "保  存"}, {12, "読　込"}, {19, "枠ｻｲｽﾞ"}, {26, "線ｻｲｽﾞ"}, {33, "線　種"},
};
constexpr FkeyLabel RIGHT_LABELS[] = {
    {43, "方  眼"}, {50, "ﾏｰｸ"}, {57, "ﾏｰｸJmp"}, {64, "全消去"}, {71, "終　了"},
};

constexpr const char* TEX_HELP_LINES[] = {
    "   tpic specials ｺﾏﾝﾄﾞｾｯﾄを作成出力します。\n",
    "   作成したﾌｧｲﾙの取り込みは　\\input{FileName} 等直接指定\n\n",
};
constexpr const char* PCK_HELP_LINES[] = {
    "   PCK (２色画像) ﾓｰﾄﾞで動作しています。\n",
    "   ﾌｧｲﾙの保存・読み込みはPCKﾌｧｲﾙに対して行われます。\n\n",
};
constexpr const char* COMMON_HELP_LINES[] = {
    " 【作図ｺﾏﾝﾄﾞ】\n\n",
    "   L:線分     B:ﾎﾞｯｸｽ     C:円/弧     O:楕円/弧    V:矢印\n",
    "   P:打点     W:放物線    R:多角形    F:関数   Space:文字\n",
    "   Shift+B:矩形消去 \n\n",
    " 【ｶｰｿﾙ関連ｺﾏﾝﾄﾞ】\n\n",
    "   矢印ｷｰ :通常移動            Shift+矢印 :1ﾄﾞｯﾄ移動(微調整)\n",
    "   TAB :座標原点変更(ﾏｰｸ)      Ctrl+Space :座標原点ｼﾞｬﾝﾌﾟ\n",
    "   J   :指定座ｼﾞｬﾝﾌﾟ(描画命令中有効)\n",
    "   f･7 :座標現在位置ﾏｰｸ        f･8        :ﾏｰｸ位置ｼﾞｬﾝﾌﾟ\n",
};

void write_help_page(TextWindow& win) {
    win_title(win, 0, 0, ATTR_YELLOW, " VELDOR ver2.9 Usage ");
    win_locate(win, 1, 2);
    // Both blocks need the same number of lines. Arrays of different sizes would decay to pointers
    // here, and the loop below would not compile.
    const auto& mode_lines = process().pck_mode == 1 ? PCK_HELP_LINES : TEX_HELP_LINES;
    for (const char* line : mode_lines) win_puts(win, line);
    for (const char* line : COMMON_HELP_LINES) win_puts(win, line);
}

}  // namespace

void show_status_line(int x, int y, int origin_x, int origin_y, int line_style, int pen_size) {
    const i16 dx = relative(x, origin_x);
    const i16 dy = relative(origin_y, y);
    txt_set_attr(ATTR_CYAN);
    txt_locate(1, 1);
    // Four dots make a millimetre. With the origin at x 55, a cursor at 75 shows 5, and one at 48
    // is -7 dots and shows -1.
    txt_printf("  (x,y)=(%4d,%4d) unit/mm", dx / 4, dy / 4);
    txt_locate(32, 1);
    txt_printf("x=%4d,y=%4d unit/dot", dx, dy);

    // Any other style leaves the field as it was. The texts are equally wide, so each fully covers
    // the one before.
    if (line_style == 1)
        put_at(69, 1, ATTR_WHITE, " 線種：実線 ");
    else if (line_style == 2)
        put_at(69, 1, ATTR_YELLOW, " 線種：破線 ");

    // This field fills columns 55 to 68 and ends right where the line style begins.
    if (pen_size == 1)
        put_at(55, 1, ATTR_WHITE, " 線ｻｲｽﾞ：普通 ");
    else if (pen_size == 2)
        put_at(55, 1, ATTR_YELLOW, " 線ｻｲｽﾞ：太線 ");
    else if (pen_size == 3)
        put_at(55, 1, ATTR_CYAN, " 線ｻｲｽﾞ：細線 ");

    // Keeps later text that sets no attribute from taking the colour of the last field.
    txt_set_attr(ATTR_WHITE);
}

void show_command_legend() {
    // On a wide screen start_run draws a frame over rows 20 to 24, so the legend stays out of
    // them.
    if (process().wide_screen == 1) return;
    txt_locate(4, 22);
    for (const LegendItem& item : SHAPE_LEGEND) {
        put(ATTR_YELLOW, item.key);
        put(ATTR_WHITE, item.name);
    }
    txt_locate(4, 23);
    put(ATTR_YELLOW, "F");
    put(ATTR_WHITE, ":関数   ");
    put(ATTR_CYAN, "Spc");
    put(ATTR_WHITE, ":文字  ");
    txt_locate(50, 23);
    put(ATTR_CYAN, "Shift+ B");
    put(ATTR_WHITE, ":矩形消去 ");
    txt_locate(69, 23);
    put(ATTR_CYAN, "HELP");
    put(ATTR_WHITE, ":ﾍﾙﾌﾟ ");
}

void show_function_keys() {
    // The labels do not cover the gaps between them, so the whole row is blanked first.
    clear_row(FKEY_ROW);
    for (const FkeyLabel& label : LEFT_LABELS) show_fkey_label(label.column, label.text);
    // The tag follows pck_mode, so the bar has to be drawn again whenever the mode is switched.
    put_at(1, FKEY_ROW, ATTR_YELLOW, process().pck_mode == 1 ? "PCK" : "TeX");
    txt_set_attr(ATTR_WHITE);
    for (const FkeyLabel& label : RIGHT_LABELS) show_fkey_label(label.column, label.text);
}

void show_fkey_label(int column, const char* text) {
    // Padded with blanks and cut to six bytes, so every label fills its slot exactly.
    char label[LABEL_BYTES + 1];
    // A three-byte label, for example, ends up with three blanks after it.
    std::memset(label, ' ', LABEL_BYTES);
    label[LABEL_BYTES] = '\0';
    const std::size_t length = std::strlen(text);
    std::memcpy(label, text, length < LABEL_BYTES ? length : LABEL_BYTES);
    put_at(column, FKEY_ROW, ATTR_LABEL, label);
}

void show_help() {
    gr_screen(2, 2, 0, 0);
    TextWindow win;
    win_open(win, 8, 3, 72, 21, WIN_ROUNDED, ATTR_WHITE, ATTR_YELLOW);
    u16 key = 0;
    // The key that closes the page is used up here and does not reach the command loop.
    do {
        write_help_page(win);
        key = read_key();
    } while ((key >> 8) == SCAN_HELP || (key >> 8) == SCAN_F6);
    win_close(win);
    // The same call as select_plane(0): whatever plane was selected before, drawing goes to the
    // overlay afterwards, with all three planes shown.
    gr_screen(2, 0, 0, 7);
}

// Blanks columns 1 to 79 and leaves white as the current attribute.
void clear_row(int row) {
    txt_locate(1, row);
    txt_set_attr(ATTR_WHITE);
    txt_printf("%79s", "");
}

int show_row_message(int row, int kind, const char* text) {
    clear_row(row);
    txt_locate(3, row);
    // Other kinds keep the white that clear_row has just set.
    if (kind == 1)
        txt_set_attr(ATTR_CYAN);
    else if (kind == 2)
        txt_set_attr(ATTR_YELLOW);
    txt_puts(text);
    return 0;
}

void ring_bell() { txt_puts("\a"); }
