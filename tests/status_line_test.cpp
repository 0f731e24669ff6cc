/*
 * Draws the editor's status line, function-key bar, legend, messages and help page into the
 * emulated text screen, then reads back characters and attribute words. The drawing functions take
 * their input from arguments and from the global process state, and write to the global machine.
 * The fixture resets both around each test, so modes and cells set by one test do not reach the
 * next. Positions are given as column then row, both counted from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "editor/status_line.h"
#include "pc98/machine.h"
#include "pc98/text_screen.h"
#include "screen_script.h"

using namespace screen_script;

namespace {

// Both globals are reset before and after a test, since pck_mode and wide_screen set in a test
// body would otherwise outlive it. TearDown also detaches the host, in case a test leaves one set.
struct StatusLine : ::testing::Test {
    void SetUp() override {
        reset_machine();
        txt_init();
        txt_clear_view();
        process() = ProcessState{};
    }
    void TearDown() override {
        set_host(nullptr);
        process() = ProcessState{};
        reset_machine();
    }
    // The cell arrays are indexed row first and from 0, hence the swap and the two subtractions.
    static u16 attr(int column, int row) { return machine().text.attr[row - 1][column - 1]; }
};

// One cursor position with the row 1 fields expected for it. x and y are screen dots; the
// attributes are the plain numbers that attr_word turns into cell values.
struct StatusCase {
    int x, y, style, pen;
    const char* millimetres;
    const char* dots;
    const char* pen_text;
    int pen_attr;
    const char* style_text;
    int style_attr;
};

// Four dots make a millimetre and y grows upwards. With the origin at (55, 70), the point (58, 75)
// is 3 dots right and 5 below: 3/4 gives 0 and -5/4 gives -1, where rounding down would give -2.
TEST_F(StatusLine, PositionsCountFromTheOriginAndRoundTowardZero) {
    const StatusCase cases[] = {
        {58, 75, 2, 3, "  (x,y)=(   0,  -1) unit/mm", "x=   3,y=  -5 unit/dot", " 線ｻｲｽﾞ：細線 ", 5,
         " 線種：破線 ", 6},
        {48, 63, 1, 1, "  (x,y)=(  -1,   1) unit/mm", "x=  -7,y=   7 unit/dot", " 線ｻｲｽﾞ：普通 ", 7,
         " 線種：実線 ", 7},
        {455, 20, 1, 2, "  (x,y)=( 100,  12) unit/mm", "x= 400,y=  50 unit/dot", " 線ｻｲｽﾞ：太線 ", 6,
         " 線種：実線 ", 7},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.dots);
        show_status_line(c.x, c.y, 55, 70, c.style, c.pen);
        EXPECT_EQ(text_at(1, 1, c.millimetres), c.millimetres);
        EXPECT_EQ(attr(1, 1), attr_word(5));
        EXPECT_EQ(text_at(32, 1, c.dots), c.dots);
        EXPECT_EQ(text_at(55, 1, c.pen_text), c.pen_text);
        // The field opens with a blank at column 55, so the colour is read at its first visible
        // character.
        EXPECT_EQ(attr(56, 1), attr_word(c.pen_attr));
        EXPECT_EQ(text_at(69, 1, c.style_text), c.style_text);
        EXPECT_EQ(attr(70, 1), attr_word(c.style_attr));
        EXPECT_EQ(txt_get_attr(), 7);
    }
}

// Style 0 and pen 0 leave their fields as the earlier call drew them, while the offsets are
// rewritten: 95 - 55 = 40 and 70 - 30 = 40.
TEST_F(StatusLine, CursorRedrawKeepsTheSettingsFields) {
    show_status_line(55, 70, 55, 70, 2, 2);
    show_status_line(95, 30, 55, 70, 0, 0);
    EXPECT_EQ(text_at(32, 1, "x=  40,y=  40 unit/dot"), "x=  40,y=  40 unit/dot");
    EXPECT_EQ(text_at(55, 1, " 線ｻｲｽﾞ：太線 "), " 線ｻｲｽﾞ：太線 ");
    EXPECT_EQ(text_at(69, 1, " 線種：破線 "), " 線種：破線 ");
}

TEST_F(StatusLine, FunctionKeyBarShowsModeAndTenReversedLabels) {
    struct Label {
        int column;
        const char* text;
    };
    // Labels start 7 columns apart, 6 for the text and 1 blank, with a wider gap between the fifth
    // at 33 and the sixth at 43.
    const Label labels[] = {{5, "保  存"},  {12, "読　込"}, {19, "枠ｻｲｽﾞ"}, {26, "線ｻｲｽﾞ"},
                            {33, "線　種"}, {43, "方  眼"}, {50, "ﾏｰｸ   "}, {57, "ﾏｰｸJmp"},
                            {64, "全消去"}, {71, "終　了"}};
    for (int pck : {0, 1}) {
        process().pck_mode = static_cast<i16>(pck);
        show_function_keys();
        EXPECT_EQ(cells_text(1, 25, 3), pck ? "PCK" : "TeX");
        EXPECT_EQ(attr(1, 25), attr_word(6));
        for (const Label& label : labels) {
            SCOPED_TRACE(label.column);
            EXPECT_EQ(cells_text(label.column, 25, 6), label.text);
            for (int c = label.column; c < label.column + 6; ++c)
                EXPECT_EQ(attr(c, 25), attr_word(39));
        }
        // The column just before the first label must stay plain, so the label attribute may not
        // spread into the gap.
        EXPECT_EQ(cells_text(4, 25, 1), " ");
        EXPECT_EQ(attr(4, 25), attr_word(7));
    }
}

TEST_F(StatusLine, LabelIsCutToSixBytes) {
    // Column 16 is the first cell past a label at column 10. The marker there shows that a long
    // label does not spill over and that a short one is padded to exactly six cells.
    machine().text.code[24][15] = 'x';
    show_fkey_label(10, "ABCDEFGHI");
    EXPECT_EQ(cells_text(10, 25, 7), "ABCDEFx");
    show_fkey_label(10, "AB");
    EXPECT_EQ(cells_text(10, 25, 7), "AB    x");
    EXPECT_EQ(txt_get_attr(), 39);
}

TEST_F(StatusLine, LegendOnNormalScreenOnly) {
    show_command_legend();
    const char* row22 = "L:線分 　B:ﾎﾞｯｸｽ  C:円・弧  O:楕円 　V:矢印 　P:打点 　W:放物線  R:多角形　";
    EXPECT_EQ(text_at(4, 22, row22), row22);
    EXPECT_EQ(attr(4, 22), attr_word(6));   // the letter
    EXPECT_EQ(attr(5, 22), attr_word(7));   // its name
    EXPECT_EQ(attr(13, 22), attr_word(6));  // "B"
    EXPECT_EQ(text_at(4, 23, "F:関数   Spc:文字  "), "F:関数   Spc:文字  ");
    EXPECT_EQ(attr(13, 23), attr_word(5));  // "Spc"
    EXPECT_EQ(text_at(50, 23, "Shift+ B:矩形消去 "), "Shift+ B:矩形消去 ");
    EXPECT_EQ(text_at(69, 23, "HELP:ﾍﾙﾌﾟ "), "HELP:ﾍﾙﾌﾟ ");
    EXPECT_EQ(attr(69, 23), attr_word(5));

    // Cleared first, because a legend redrawn over an identical one would leave equal cells and
    // hide the write.
    txt_clear_view();
    const TextCells before = machine().text;
    process().wide_screen = 1;
    show_command_legend();
    EXPECT_TRUE(same_cells(before, machine().text));
}

TEST_F(StatusLine, RowMessageClearsColumnsOneTo79AndColoursByKind) {
    // Pairs of message kind and expected colour; 0 and 3 both fall back to 7.
    const std::pair<int, int> kinds[] = {{1, 5}, {2, 6}, {0, 7}, {3, 7}};
    for (auto [kind, colour] : kinds) {
        SCOPED_TRACE(kind);
        // Filling all 80 columns shows how far the clearing goes: column 79 turns blank while
        // column 80 keeps its x.
        for (int c = 1; c <= 80; ++c) machine().text.code[24][c - 1] = 'x';
        EXPECT_EQ(show_row_message(25, kind, "ABC"), 0);
        EXPECT_EQ(cells_text(1, 25, 6), "  ABC ");
        EXPECT_EQ(attr(3, 25), attr_word(colour));
        EXPECT_EQ(cells_text(79, 25, 2), " x");
    }
}

TEST_F(StatusLine, BellGoesThroughTheTextScreen) {
    const TextCells before = machine().text;
    ring_bell();
    ring_bell();
    EXPECT_EQ(machine().bell_count, 2);
    EXPECT_TRUE(same_cells(before, machine().text));
}

TEST_F(StatusLine, HelpPageRepeatsForHelpAndF6ThenClosesOnAnyOtherKey) {
    for (int pck : {0, 1}) {
        SCOPED_TRACE(pck);
        process().pck_mode = static_cast<i16>(pck);
        txt_clear_view();
        const TextCells before = machine().text;
        // The first two keys make the page appear again, q closes it, and r must stay unread.
        ScriptHost host({KEY_HELP, 0x6700, typed('q'), typed('r')});
        set_host(&host);
        show_help();
        const TextCells& page = host.screen(0);
        EXPECT_EQ(text_at(page, 30, 3, " VELDOR ver2.9 Usage "), " VELDOR ver2.9 Usage ");
        const char* mode_line = pck ? "   PCK (２色画像) ﾓｰﾄﾞで動作しています。"
                                    : "   tpic specials ｺﾏﾝﾄﾞｾｯﾄを作成出力します。";
        EXPECT_EQ(text_at(page, 9, 5, mode_line), mode_line);
        const char* last = "   f･7 :座標現在位置ﾏｰｸ        f･8        :ﾏｰｸ位置ｼﾞｬﾝﾌﾟ";
        EXPECT_EQ(text_at(page, 9, 19, last), last);
        EXPECT_TRUE(same_cells(page, host.screen(2)));  // written again, the same page
        EXPECT_TRUE(same_cells(before, machine().text));
        EXPECT_EQ(machine().keys.size(), 0u);
        // The fourth key is left for whoever reads next.
        EXPECT_FALSE(host.all_used());
        // The host is local to this pass of the loop, so it is detached before it goes out of
        // scope; TearDown would come too late.
        set_host(nullptr);
        machine().keys.clear();
    }
}

}  // namespace
