/*
 * Drives the text-screen prompts with scripted keys and checks what comes back, the cells shown
 * while a prompt is open and the cells left once it has closed. A test gives its keys to a
 * ScriptHost and installs it with set_host before the call. host.screen(n) is then the screen as
 * it stood when key n was taken, so screen(0) shows the prompt before it has reacted to a key.
 * Screen, bell count and console text live in the one machine(), so looping tests compare with a
 * copy or count taken just before the call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/prompts.h"
#include "pc98/keys.h"
#include "pc98/machine.h"
#include "pc98/text_screen.h"
#include "screen_script.h"

using namespace screen_script;

namespace {

struct Prompts : ::testing::Test {
    void SetUp() override {
        reset_machine();
        txt_init();
        txt_clear_view();
    }
    void TearDown() override {
        // A test's ScriptHost is a local and already destroyed here, so the pointer to it is
        // dropped before the machine is reset.
        set_host(nullptr);
        reset_machine();
    }
    static u16 attr(const TextCells& cells, int column, int row) {
        return cells.attr[row - 1][column - 1];
    }
};

// One key is enough to answer: RETURN and y in either case give 1; n, SPACE and ESC give 0.
// Whatever the answer, the window must put back the cells it covered and leave the cursor in mode
// 1.
TEST_F(Prompts, YesNoAnswers) {
    const std::pair<u16, int> cases[] = {{KEY_RETURN, 1}, {KEY_y, 1}, {KEY_Y, 1},
                                         {KEY_n, 0},      {KEY_SPACE, 0}, {KEY_ESC, 0}};
    for (auto [key, expected] : cases) {
        SCOPED_TRACE(key);
        const TextCells before = machine().text;
        ScriptHost host({key});
        set_host(&host);
        EXPECT_EQ(ask_yes_no(5, 22, "Save it? "), expected);
        EXPECT_TRUE(host.all_used());
        EXPECT_TRUE(same_cells(before, machine().text));
        EXPECT_EQ(txt_get_cursor_mode(), 1);
    }
}

TEST_F(Prompts, YesNoWindowFitsTheTextWithoutItsLastBlank) {
    ScriptHost host({KEY_n});
    set_host(&host);
    ask_yes_no(5, 22, "ﾃﾞｰﾀ消去? ");
    const TextCells& shown = host.screen(0);
    // "ﾃﾞｰﾀ消去? " is 10 bytes: frame columns 5 and 15, the text in 6 to 14.
    EXPECT_EQ(cells_text(shown, 6, 23, 9), "ﾃﾞｰﾀ消去?");
    EXPECT_EQ(attr(shown, 6, 23), attr_word(6));
    EXPECT_NE(shown.code[22][14], u16{' '});  // the right frame
    EXPECT_EQ(attr(shown, 15, 23), attr_word(5));
    // The window has closed by now, so the live screen supplies the original cell of column 16 to
    // compare with.
    EXPECT_EQ(shown.code[22][15], machine().text.code[22][15]);  // beyond the window
}

// expected is the item's number counted from 1, or 99 when ESC cancels.
struct ChooseCase {
    std::vector<u16> keys;
    int expected;
};

// Empty strings are no items, so this menu has two and the choice wraps: DOWN twice is back on 1,
// UP from 1 goes to 2. Typed characters neither choose nor move, yet each key rings the bell once:
// x, DOWN, 2, RETURN gives item 2 and four bells.
TEST_F(Prompts, ChoiceMenuWrapsAndCancels) {
    const ChooseCase cases[] = {
        {{KEY_RETURN}, 1},
        {{KEY_DOWN, KEY_RETURN}, 2},
        {{KEY_DOWN, KEY_DOWN, KEY_RETURN}, 1},
        {{KEY_UP, KEY_RETURN}, 2},
        {{typed('x'), KEY_DOWN, typed('2'), KEY_RETURN}, 2},
        {{KEY_DOWN, KEY_ESC}, 99},
    };
    for (const ChooseCase& c : cases) {
        SCOPED_TRACE(c.keys.size());
        const TextCells before = machine().text;
        const int bells = machine().bell_count;
        ScriptHost host(c.keys);
        set_host(&host);
        EXPECT_EQ(choose_item(31, 20, "実線", "破線", "", "", "", 10), c.expected);
        EXPECT_TRUE(host.all_used());
        EXPECT_EQ(machine().bell_count - bells, static_cast<int>(c.keys.size()));
        EXPECT_TRUE(same_cells(before, machine().text));
    }
}

// With the window at column 40, row 18, item i stands on row 18 + i. The paint of the current row,
// attribute 38, covers columns 41 to 48 and stops before 49; after DOWN, row 19 must be back to 6.
TEST_F(Prompts, ChoiceMenuShowsItemsAndPaintsTheCurrentRow) {
    ScriptHost host({KEY_DOWN, KEY_ESC});
    set_host(&host);
    choose_item(40, 18, "なし", "2 mm", "5 mm", "10mm", "", 10);
    const TextCells& first = host.screen(0);
    const TextCells& second = host.screen(1);
    EXPECT_EQ(cells_text(first, 42, 19, 4), "なし");
    EXPECT_EQ(cells_text(first, 42, 22, 4), "10mm");
    EXPECT_NE(first.code[22][39], u16{' '});  // bottom frame on row 23: four items
    for (int c = 41; c <= 48; ++c) {
        EXPECT_EQ(attr(first, c, 19), attr_word(38));
        EXPECT_EQ(attr(second, c, 19), attr_word(6));
        EXPECT_EQ(attr(second, c, 20), attr_word(38));
    }
    EXPECT_EQ(attr(second, 49, 20), attr_word(6));
}

// Shared by both line editors; input_line takes no preset, so its cases leave that empty. An
// accepted empty line gives "\r", which keeps it apart from "", the result of a cancel.
struct LineCase {
    const char* preset;
    std::vector<u16> keys;
    std::string expected;
};

// A preset that begins with '!' stays out of the result: "!OLD" and the keys NEW give NEW, and "!"
// alone counts as an empty line. BS on an empty line does nothing. In 図.FIG five BS remove six
// bytes, four for .FIG and one for the pair.
TEST_F(Prompts, EditLineResults) {
    const LineCase cases[] = {
        {"A.FIG", {KEY_RETURN}, "A.FIG"},
        {"", {KEY_RETURN}, "\r"},
        {"!", {KEY_RETURN}, "\r"},
        {"!OLD", join({typed_text("NEW"), {KEY_RETURN}}), "NEW"},
        {"AB", {KEY_ESC}, ""},
        {"AB", {typed('C'), KEY_ESC}, ""},
        {"AB", {KEY_BS, typed('C'), KEY_RETURN}, "AC"},
        {"A", {KEY_BS, KEY_BS, KEY_BS, KEY_RETURN}, "\r"},
        {"図.FIG", {KEY_BS, KEY_BS, KEY_BS, KEY_BS, KEY_BS, typed('A'), KEY_RETURN}, "A"},  // BS takes the pair
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.preset);
        char buffer[20];
        // Filled with a non-zero byte, so the string can only end where edit_line put a
        // terminator.
        std::memset(buffer, 'Z', sizeof buffer);
        ScriptHost host(c.keys);
        set_host(&host);
        edit_line(buffer, sizeof buffer, "Name", 20, 10, c.preset);
        EXPECT_EQ(std::string(buffer), c.expected);
        EXPECT_TRUE(host.all_used());
    }
}

TEST_F(Prompts, EditLineCancelTurnsTheConsoleCursorOff) {
    char buffer[20];
    ScriptHost host({KEY_ESC});
    set_host(&host);
    const TextCells before = machine().text;
    edit_line(buffer, sizeof buffer, "Name", 20, 10, "X.FIG");
    EXPECT_NE(machine().console.find("\x1b[>5h"), std::string::npos);
    EXPECT_TRUE(same_cells(before, machine().text));
}

TEST_F(Prompts, EditLineWindowShowsTitlesAndPreset) {
    char buffer[20];
    ScriptHost host({KEY_RETURN});
    set_host(&host);
    edit_line(buffer, sizeof buffer, " File ", 20, 10, "A.FIG");
    const TextCells& shown = host.screen(0);
    // The window starts at column 20, the arrow at 22 and the text at 26 to 30, so the cursor
    // waits at column 31, which is 30 counted from 0.
    EXPECT_EQ(cells_text(shown, 22, 11, 11), "--> A.FIG  ");
    EXPECT_EQ(cells_text(shown, 37, 10, 6), " File ");
    EXPECT_EQ(attr(shown, 37, 10), attr_word(5));
    const char* keys = " ESC:取消 ･ BS:一文字削除 ";
    EXPECT_EQ(text_at(shown, 27, 12, keys), keys);
    EXPECT_EQ(shown.cursor_column, 20 + 5 + 5);  // just after the text, 0-based
    EXPECT_EQ(txt_get_cursor_mode(), 2);
}

// Unlike in edit_line, ESC has two steps: with text typed it empties the line and goes on, on an
// empty line it cancels. So 7, ESC, 8, RETURN gives 8, while 7, ESC, ESC gives the empty string.
TEST_F(Prompts, InputLineResults) {
    const LineCase cases[] = {
        {"", join({typed_text("7"), {KEY_RETURN}}), "7"},
        {"", {typed('7'), KEY_ESC, KEY_ESC}, ""},
        {"", {typed('7'), KEY_ESC, typed('8'), KEY_RETURN}, "8"},
        {"", {KEY_RETURN}, "\r"},
        {"", {KEY_BS, typed('1'), typed('2'), KEY_BS, KEY_RETURN}, "1"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.expected);
        char buffer[16];
        ScriptHost host(c.keys);
        set_host(&host);
        input_line(buffer, sizeof buffer, "Density", 3, 21, 5);
        EXPECT_EQ(std::string(buffer), c.expected);
        EXPECT_TRUE(host.all_used());
    }
}

// The kind picks the right frame and the prompt, but the typed text starts at column 10 for all
// four kinds, even for kind 5, whose prompt is one character shorter.
TEST_F(Prompts, InputLineWindowWidthAndPromptByKind) {
    struct KindCase {
        int kind;
        int right;
        const char* prompt;
    };
    const KindCase cases[] = {{0, 42, "-->  "}, {1, 77, "-->  "}, {2, 77, " y = "}, {5, 42, "--> "}};
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        txt_clear_view();
        char buffer[70];
        ScriptHost host({typed('x'), KEY_RETURN});
        set_host(&host);
        input_line(buffer, sizeof buffer, "T", 3, 5, c.kind);
        const TextCells& shown = host.screen(0);
        EXPECT_EQ(text_at(shown, 5, 6, c.prompt), c.prompt);
        EXPECT_NE(shown.code[5][c.right - 1], u16{' '});  // right frame
        EXPECT_EQ(shown.code[5][c.right], u16{' '});
        EXPECT_EQ(cells_text(host.screen(1), 10, 6, 1), "x");
    }
}

TEST_F(Prompts, InputLineEscapeWithTextRestartsWithTheLongPrompt) {
    char buffer[16];
    ScriptHost host({typed('7'), KEY_ESC, KEY_RETURN});
    set_host(&host);
    input_line(buffer, sizeof buffer, "T", 3, 5, 2);
    EXPECT_EQ(cells_text(host.screen(2), 5, 6, 6), " y =  ");
    EXPECT_EQ(std::string(buffer), "\r");
}

// The line editors never write past the caller's buffer: a file name holds 19 bytes, a jump
// coordinate 15. Extra keys ring the bell and leave the text as it was.
struct BoundCase {
    const char* name;
    bool edit;
    const char* preset;
    // The size told to the editor, terminator included: 20 leaves 19 bytes of text.
    std::size_t size;
    std::vector<u16> keys;
    std::string expected;
    int bells;
};

// A double-byte character is taken or refused whole: after 18 of 19 bytes 図 does not fit and rings
// one bell, not two, and the single byte s still goes in. BS makes room again: T and U ring, BS
// drops S, and x becomes the nineteenth character. A preset that is too long is cut without a
// bell, LONGNAME.FIG to LONGNAM at size 8.
TEST_F(Prompts, LineEditorsStopAtTheBuffer) {
    const std::string nineteen = "ABCDEFGHIJKLMNOPQRS";
    const std::string fifteen = "123456789012345";
    const std::string kanji = "図";
    const BoundCase cases[] = {
        {"20th char", true, "!", 20, join({typed_text("ABCDEFGHIJKLMNOPQRST"), {KEY_RETURN}}), nineteen, 1},
        {"then BS", true, "!", 20,
         join({typed_text("ABCDEFGHIJKLMNOPQRSTU"), {KEY_BS, typed('x'), KEY_RETURN}}),
         "ABCDEFGHIJKLMNOPQRx", 2},
        {"jump field", false, "", 16, join({typed_text("1234567890123456"), {KEY_RETURN}}), fifteen, 1},
        {"pair at the bound", true, "!", 20,
         join({typed_text("ABCDEFGHIJKLMNOPQR"), typed_text("図"), {typed('s'), KEY_RETURN}}),
         "ABCDEFGHIJKLMNOPQRs", 1},
        {"pair that fits", false, "", 16,
         join({typed_text("1234567890123"), typed_text("図"), {typed('9'), KEY_RETURN}}),
         "1234567890123" + kanji, 1},
        {"preset too long", true, "LONGNAME.FIG", 8, {KEY_RETURN}, "LONGNAM", 0},
        // The second byte of "ぁ" (82h 9Fh) is also a lead byte; it still completes its pair.
        {"second byte in the lead range", false, "", 16,
         join({typed_text("1234567890123"), typed_text("ぁ"), {KEY_RETURN}}),
         "1234567890123" + std::string("ぁ"), 0},
        {"second byte in the lead range, then more", true, "!", 20,
         join({typed_text("ABCDEFGHIJKLMNOPQ"), typed_text("ぁ"), {typed('s'), KEY_RETURN}}),
         "ABCDEFGHIJKLMNOPQ" + std::string("ぁ"), 1},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Larger than the sizes in the cases, so the bytes behind the told size can show a write
        // past it.
        char area[40];
        std::memset(area, '#', sizeof area);
        const int bells = machine().bell_count;
        ScriptHost host(c.keys);
        set_host(&host);
        if (c.edit)
            edit_line(area, c.size, "Name", 20, 10, c.preset);
        else
            input_line(area, c.size, "Jump", 20, 10, 0);
        EXPECT_EQ(std::string(area), c.expected);
        EXPECT_EQ(machine().bell_count - bells, c.bells);
        for (std::size_t i = c.size; i < sizeof area; ++i) ASSERT_EQ(area[i], '#') << i;
    }
}

// Only columns 3 to 79 are blanked: the x in columns 1, 2 and 80 must survive. The blanks take the
// attribute set just before the call.
TEST_F(Prompts, LegendRowsBlankedFromColumnThree) {
    for (int row : {22, 23})
        for (int c = 0; c < 80; ++c) machine().text.code[row - 1][c] = 'x';
    txt_set_attr(6);
    clear_legend_rows();
    for (int row : {22, 23}) {
        EXPECT_EQ(cells_text(1, row, 3), "xx ");
        EXPECT_EQ(cells_text(79, row, 2), " x");
        EXPECT_EQ(machine().text.attr[row - 1][2], attr_word(6));
    }
}

}  // namespace
