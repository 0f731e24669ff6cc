/*
 * Drives the confirmation and fill questions with scripted keys and checks the answers, the text
 * on screen and the effect on the editor's state. A test gives a ScriptHost its key list, installs
 * it with set_host and calls the function under test; screen(n) is then the text screen as it
 * stood when key n was awaited. The machine, process() and editor_state() are global, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "pc98/text_screen.h"
#include "screen_script.h"
#include "shapes/confirm_shape.h"

using namespace screen_script;

namespace {

constexpr const char* KEEP_IT = "よろしいですか?(Ret:確定 ESC:取消) ";

struct ConfirmShape : ::testing::Test {
    void SetUp() override {
        reset_machine();
        txt_init();
        txt_clear_view();
        process() = ProcessState{};
        editor_state() = EditorState{};
    }
    void TearDown() override {
        // The hosts are local variables of the tests and are gone by now, so the pointer must be
        // dropped before anything else can ask for a key.
        set_host(nullptr);
        process() = ProcessState{};
        editor_state() = EditorState{};
        reset_machine();
    }
};

struct AnswerCase {
    int mode;
    std::vector<u16> keys;
    int expected;
};

// The keys before the last must be ignored: all_used shows that none of them ended the question
// early. Z and Up mean nothing in plain mode, but in graph mode each gives a result of its own.
TEST_F(ConfirmShape, OnlyTheModesKeysEndTheQuestion) {
    const AnswerCase cases[] = {
        {CONFIRM_PLAIN, {KEY_RETURN}, CONFIRM_OK},
        {CONFIRM_PLAIN, {KEY_ESC}, CONFIRM_CANCELLED},
        {CONFIRM_PLAIN, {KEY_Z, KEY_UP, KEY_I, typed('q'), KEY_SPACE, KEY_RETURN}, CONFIRM_OK},
        {CONFIRM_ERASE, {KEY_DOWN, KEY_ESC}, CONFIRM_CANCELLED},
        {CONFIRM_POLYGON, {KEY_W, KEY_RETURN}, CONFIRM_OK},
        {CONFIRM_GRAPH, {typed('q'), KEY_I}, CONFIRM_REINPUT},
        {CONFIRM_GRAPH, {KEY_Z}, CONFIRM_ZOOM_IN},
        {CONFIRM_GRAPH, {KEY_W}, CONFIRM_ZOOM_OUT},
        {CONFIRM_GRAPH, {KEY_UP}, CONFIRM_UP},
        {CONFIRM_GRAPH, {KEY_DOWN}, CONFIRM_DOWN},
        {CONFIRM_GRAPH, {KEY_LEFT}, CONFIRM_LEFT},
        {CONFIRM_GRAPH, {KEY_RIGHT}, CONFIRM_RIGHT},
        {CONFIRM_GRAPH, {KEY_ESC}, CONFIRM_CANCELLED},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.keys.size() << " keys");
        ScriptHost host(c.keys);
        set_host(&host);
        EXPECT_EQ(confirm_shape(c.mode), c.expected);
        EXPECT_TRUE(host.all_used());
    }
}

// Rows count from 1 and each text starts at column 3, so its attribute is found at index [row -
// 1][2].
struct TextCase {
    int mode;
    int wide;
    int row;
    const char* text;
    int colour;
};

TEST_F(ConfirmShape, QuestionTextsAndTheRowsBlankedAfterwards) {
    const TextCase cases[] = {
        {CONFIRM_PLAIN, 0, 22, KEEP_IT, 6},
        {CONFIRM_ARC, 0, 22, "円弧では破線指定が無効になります。　                    　　　", 6},
        {CONFIRM_ARC, 0, 23, KEEP_IT, 6},
        {CONFIRM_GRAPH, 0, 22, "【再描画】Z:拡大 W:縮小 ｶｰｿﾙ:軸方向拡大縮小 I:再入力【説明】HELP", 7},
        {CONFIRM_GRAPH, 0, 23, KEEP_IT, 6},
        {CONFIRM_ERASE, 0, 22, "網掛け部分を消去します。よろしいですか?(Ret:確定 ESC:取消) ", 6},
        {CONFIRM_POLYGON, 0, 22, "塗りつぶし指摘がある場合は確定後有効となります。         　　 ", 6},
        {CONFIRM_POLYGON, 0, 23, KEEP_IT, 6},
        {CONFIRM_PLAIN, 1, 25, KEEP_IT, 6},
        {CONFIRM_GRAPH, 1, 25, "よろしいですか?(Ret:確定 ESC:取消 Z/W/ｶｰｿﾙ/I/HELP) ", 6},
        {CONFIRM_ERASE, 1, 25, "網掛け部分を消去します。よろしいですか?(Ret:確定 ESC:取消) ", 6},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " row " << c.row);
        process().wide_screen = static_cast<i16>(c.wide);
        // The x marks make blanking visible: afterwards columns 3 to 75 of both rows must be
        // spaces, while column 2 keeps its x. On the wide screen the question stands on row 25,
        // yet rows 22 and 23 are blanked all the same, and column 76 must survive.
        for (int row : {22, 23})
            for (int col = 0; col < 80; ++col) machine().text.code[row - 1][col] = 'x';
        ScriptHost host({KEY_ESC});
        set_host(&host);
        confirm_shape(c.mode);
        const TextCells& asked = host.screen(0);
        EXPECT_EQ(text_at(asked, 3, c.row, c.text), c.text);
        EXPECT_EQ(asked.attr[c.row - 1][2], attr_word(c.colour));
        if (c.wide) {
            EXPECT_EQ(text_at(asked, 3, 22, "xxx"), "xxx");  // legend rows untouched
        }
        for (int row : {22, 23}) {
            EXPECT_EQ(cells_text(2, row, 1), "x");
            EXPECT_EQ(cells_text(3, row, 73), std::string(73, ' '));
            if (c.wide) {
                EXPECT_EQ(cells_text(76, row, 1), "x");
            }
        }
        EXPECT_EQ(txt_get_attr(), 7);
        EXPECT_EQ(txt_get_cursor_mode(), 1);
    }
}

TEST_F(ConfirmShape, GraphHelpShowsRedrawKeysAndTheQuestionGoesOn) {
    // HELP opens the window and k closes it, so the question is still open and Return answers it.
    // Screens 0, 1 and 2 belong to these three keys in turn.
    ScriptHost host({KEY_HELP, typed('k'), KEY_RETURN});
    set_host(&host);
    EXPECT_EQ(confirm_shape(CONFIRM_GRAPH), CONFIRM_OK);
    const TextCells& help = host.screen(1);
    EXPECT_EQ(text_at(help, 37, 5, " Usage "), " Usage ");
    const char* first = "<再描画ｺﾏﾝﾄﾞ>";
    EXPECT_EQ(text_at(help, 9, 6, first), first);
    const char* last = "  I  :座標軸を保持し関数式を再入力(Input)";
    EXPECT_EQ(text_at(help, 8, 14, last), last);  // after a line feed: the left column
    EXPECT_TRUE(same_cells(host.screen(0), host.screen(2)));  // the help window left no trace
    EXPECT_FALSE(machine().gr.hidden);
}

struct FillCase {
    const char* name;
    int shape;
    std::vector<u16> keys;
    int result;
    int density;
    int border;
};

TEST_F(ConfirmShape, FillQuestions) {
    // The keys answer in a fixed order: fill or not, inside or not for a polygon, border or not,
    // then the density. 99 means no fill. Numbers out of range, such as 12 or -3, give 99, text
    // without digits reads as 0, and Return alone as 5. Esc at the density leaves 5 for box and
    // ellipse but 99 for circle and polygon; the border answer stands either way.
    const FillCase cases[] = {
        {"no fill", FILL_BOX, {KEY_n}, 1, 99, 1},
        {"density 7", FILL_BOX, {KEY_y, KEY_y, typed('7'), KEY_RETURN}, 1, 7, 1},
        {"Return alone gives 5", FILL_CIRCLE, {KEY_y, KEY_n, KEY_RETURN}, 1, 5, 0},
        {"12 is out of range", FILL_BOX, {KEY_y, KEY_y, typed('1'), typed('2'), KEY_RETURN}, 1, 99, 1},
        {"negative is out of range", FILL_BOX, {KEY_y, KEY_y, typed('-'), typed('3'), KEY_RETURN}, 1, 99, 1},
        {"no digits read as 0", FILL_ELLIPSE, {KEY_y, KEY_y, typed('a'), typed('b'), KEY_RETURN}, 1, 0, 1},
        {"10 is black", FILL_POLYGON, {KEY_y, KEY_y, KEY_Y, typed('1'), typed('0'), KEY_RETURN}, 1, 10, 1},
        {"cancelled box", FILL_BOX, {KEY_y, KEY_y, KEY_ESC}, 1, 5, 1},
        {"cancelled ellipse", FILL_ELLIPSE, {KEY_y, KEY_n, KEY_ESC}, 1, 5, 0},
        {"cancelled circle", FILL_CIRCLE, {KEY_y, KEY_y, KEY_ESC}, 1, 99, 1},
        {"cancelled polygon", FILL_POLYGON, {KEY_y, KEY_y, KEY_y, KEY_ESC}, 1, 99, 1},
        {"outside the polygon", FILL_POLYGON, {KEY_y, KEY_n}, 0, 99, 1},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state;
        ScriptHost host(c.keys);
        set_host(&host);
        EXPECT_EQ(ask_fill(state, c.shape), c.result);
        EXPECT_EQ(state.fill_density, c.density);
        EXPECT_EQ(state.draw_border, c.border);
        EXPECT_TRUE(host.all_used());
    }
}

TEST_F(ConfirmShape, FillQuestionRows) {
    EditorState state;
    ScriptHost host({KEY_y, KEY_y, KEY_y, KEY_ESC});
    set_host(&host);
    ask_fill(state, FILL_POLYGON);
    const char* fill = "内部を塗りつぶしますか(y:Ret/n:else)";
    EXPECT_EQ(text_at(host.screen(0), 4, 24, fill), fill);
    const char* inside = "現在のカーソル位置が多角形の内部になりますか(y/Ret/n:else)";
    EXPECT_EQ(text_at(host.screen(1), 4, 24, inside), inside);
    const char* title = "塗りつぶし濃度(白 0-10 黒)/Ret=5)";
    const TextCells& density = host.screen(3);
    const std::string top = cells_text(density, 4, 21, 38);
    EXPECT_NE(top.find(title), std::string::npos) << top;
    EXPECT_EQ(txt_get_cursor_mode(), 1);
}

TEST_F(ConfirmShape, EraseTileHatchesSparsely) {
    const EditorState state;
    const auto erase = shading_tile(state, 11);
    EXPECT_EQ(erase[0], 0x22);
    EXPECT_EQ(erase[1], 0x00);
    EXPECT_NE(erase[2], 0x00);       // visible on its third row too
    EXPECT_NE(erase[2], 0xFF);       // yet sparse
    EXPECT_EQ(erase[3], 0x00);
    const auto darkest = shading_tile(state, 10);
    EXPECT_EQ(darkest[0], 0xFF);
    EXPECT_EQ(darkest[2], 0x22);
    // 99 stands for no fill, so its tile has to be free of dots.
    EXPECT_EQ(shading_tile(state, 99), (std::array<u8, 4>{0, 0, 0, 0}));
    EXPECT_EQ(shading_row(state, 99), 0);
}

int set_dots(int plane) {
    int n = 0;
    for (const auto& row : machine().gr.planes[plane])
        for (u8 byte : row) n += __builtin_popcount(byte);
    return n;
}

TEST_F(ConfirmShape, EndingDrawsAndWritesOnlyAConfirmedShape) {
    graphics_open(0);
    gr_screen(2, 0, 0, 7);
    // expected serves as return value, number of writes and unsaved flag, since a confirmed shape
    // makes each of them 1 and a cancelled one leaves them 0.
    for (auto [key, expected] : {std::pair{KEY_ESC, 0}, std::pair{KEY_RETURN, 1}}) {
        SCOPED_TRACE(expected);
        EditorState& state = editor_state();
        // Set away from 99 and 1 so that the checks at the end can show the reset, which must
        // happen on Esc as well as on Return.
        state.fill_density = 4;
        state.draw_border = 0;
        process().unsaved = 0;
        // Both passes use the same machine, so dots left by one would spoil the counts of the
        // next.
        for (auto& plane : machine().gr.planes) std::memset(plane, 0, sizeof plane);
        int writes = 0;
        ScriptHost host({key});
        set_host(&host);
        const int result = finish_shape(
            state, CONFIRM_PLAIN,
            [](int colour) { draw_shape_line(100, 100, 200, 100, colour, 1, 2); },
            [&] { ++writes; });
        EXPECT_EQ(result, expected);
        EXPECT_EQ(writes, expected);
        EXPECT_EQ(process().unsaved, expected);
        EXPECT_EQ(set_dots(1), expected ? 102 + 101 : 0);  // the line and its thick copies
        EXPECT_GT(set_dots(0), 0);  // the cursor
        // Byte 20 of row 100 covers x 160 to 167, in the middle of the line. Plane 0 still holds
        // the cursor, so a byte on the line is tested instead of the whole plane.
        EXPECT_EQ(machine().gr.planes[0][100][20], 0);  // the preview is gone
        EXPECT_EQ(machine().gr.active, 0);
        EXPECT_EQ(state.fill_density, 99);
        EXPECT_EQ(state.draw_border, 1);
        EXPECT_EQ(cells_text(1, 25, 3), "TeX");
    }
}

}  // namespace
