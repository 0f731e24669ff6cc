/*
 * Plays key scripts into line_command and checks what a line or arrow leaves behind: dots on the
 * picture plane (1) and the overlay (0), pending output lines, cursor and flags. A run has two
 * stages: movement keys place the end point until RETURN, then a question is confirmed with RETURN
 * or refused with ESC. What ESC undoes depends on the stage. Editor, machine and pending lines are
 * global, so the fixture builds them up and clears them around a run. The arrowhead tests draw
 * directly, without the editor.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_state.h"
#include "pc98/graphics.h"
#include "pc98/keys.h"
#include "pc98/machine.h"
#include "picture/pending_lines.h"
#include "picture/work_file.h"
#include "dot_art.h"
#include "fresh_editor.h"
#include "screen_script.h"
#include "shapes/line_command.h"

namespace fs = std::filesystem;

namespace {

constexpr u16 RIGHT = 0x3C00;
constexpr u16 LEFT = 0x3B00;
constexpr u16 UP = 0x3A00;
constexpr u16 DOWN = 0x3D00;
constexpr u16 RETURN = 0x1C0D;
constexpr u16 ESC = 0x001B;
constexpr u16 KEY_J = 0x236A;
constexpr u16 KEY_Z = 0x297A;

using screen_script::ScriptHost;

// Copies the first count pending lines into strings, so the result stays valid when the buffer is
// reused. The count must not exceed the lines the buffer holds.
std::vector<std::string> pending(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.emplace_back(pending_lines()[i]);
    return lines;
}

// Starts a fresh editor in a temporary directory, where the work file can be created under its
// fixed name. The cursor begins at (55, 70), which the expected coordinates below rely on.
struct LineCommandTest : ::testing::Test {
    fs::path old_dir;
    fs::path dir;
    std::unique_ptr<ScriptHost> host;

    void SetUp() override {
        old_dir = fs::current_path();
        std::string templ = (fs::temp_directory_path() / "veldor-line-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        fs::current_path(dir);
        start_fresh_editor();
        EditorState& st = editor_state();
        // The command shows its instruction in this window on a normal screen, so it is opened
        // here and closed in TearDown.
        win_open(st.message_window, 1, 21, 80, 24, WIN_ROUNDED, 7, 5);
    }
    void TearDown() override {
        win_close(editor_state().message_window);
        set_host(nullptr);
        reset_machine();
        clear_pending_lines();
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }

    // Runs the command with a key script; every key of it must be used.
    void run(u8 scan, std::vector<u16> keys) {
        host = std::make_unique<ScriptHost>(std::move(keys));
        set_host(host.get());
        line_command(editor_state(), scan);
        EXPECT_TRUE(host->all_used());
    }
};

// The wings start from the tip and are cut to whole dots after the addition. For the arrow to (60,
// 50) the offsets are about -6.3 and 3.0 either way, so 53.7 becomes 53, 46.97 becomes 46 and
// 53.03 becomes 53. This is why the two wings are not mirror images.
TEST(DrawArrowhead, WingsTrailTheTipInEachDirection) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        std::pair<int, int> wing1, wing2;
    } cases[] = {
        // 7 dots at about 154.3 and 205.7 degrees from the direction, truncated toward zero
        {"right", 10, 50, 60, 50, {53, 46}, {53, 53}},
        {"left", 60, 50, 10, 50, {16, 53}, {16, 46}},
        {"up", 100, 200, 100, 100, {96, 106}, {103, 106}},
        {"down", 100, 100, 100, 200, {103, 193}, {96, 193}},
        {"up right", 100, 200, 200, 100, {193, 102}, {197, 106}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A clean plane for each direction, since the counts below cover the whole plane.
        reset_machine();
        graphics_open(0);
        gr_screen(2, 0, 0, 7);
        draw_arrowhead(c.x1, c.y1, c.x2, c.y2, 7);
        EXPECT_TRUE(plane_dot(0, c.x2, c.y2));
        EXPECT_TRUE(plane_dot(0, c.wing1.first, c.wing1.second));
        EXPECT_TRUE(plane_dot(0, c.wing2.first, c.wing2.second));
        EXPECT_LE(plane_count(0), 18);  // two short strokes and nothing else
        draw_arrowhead(c.x1, c.y1, c.x2, c.y2, 0);
        EXPECT_EQ(plane_count(0), 0);  // colour 0 takes it back completely
    }
    reset_machine();
}

// Without a direction there is nowhere to put the wings, and not even the tip is set.
TEST(DrawArrowhead, ZeroLengthArrowDrawsNothing) {
    reset_machine();
    graphics_open(0);
    gr_screen(2, 0, 0, 7);
    draw_arrowhead(100, 100, 100, 100, 7);
    EXPECT_EQ(plane_count(0), 0);
    reset_machine();
}

// One arrow key moves 20 dots, and one dot is 10 units in the output: x 55 is written as 170, and
// x 95, 40 dots further, as 570. In the jump case the keys type 40 and 20, which ends 40 dots
// right of and 20 above the start; the two RETURN keys after them fix the end point and answer the
// question. An arrow adds six lines for its filled head to the three of its shaft.
TEST_F(LineCommandTest, ConfirmedShapesAreDrawnWrittenAndMoveTheCursor) {
    struct Case {
        const char* name;
        u8 scan;
        int style, pen;
        std::vector<u16> keys;
        int end_x, end_y;
        std::vector<std::string> written;
    } cases[] = {
        {"solid line", SCAN_L, 1, 1, {RIGHT, RIGHT, DOWN, RETURN, RETURN}, 95, 90,
         {"\\special{pa 170 170}%\n", "\\special{pa 570 370}%\n", "\\special{fp}%\n"}},
        {"dashed line, keys the question ignores", SCAN_L, 2, 1, {LEFT, RETURN, KEY_Z, UP, RETURN}, 35, 70,
         {"\\special{pa 170 170}%\n", "\\special{pa -30 170}%\n", "\\special{da 0.05}%\n"}},
        {"line with a jump", SCAN_L, 1, 1, {KEY_J, 0x0534, 0x0A30, RETURN, 0x0332, 0x0A30, RETURN, RETURN, RETURN},
         95, 50, {"\\special{pa 170 170}%\n", "\\special{pa 570 -30}%\n", "\\special{fp}%\n"}},
        {"zero-length line", SCAN_L, 1, 1, {RETURN, RETURN}, 55, 70,
         {"\\special{pa 170 170}%\n", "\\special{pa 170 170}%\n", "\\special{fp}%\n"}},
        {"thick arrow to the right", SCAN_V, 1, 2, {RIGHT, RIGHT, RETURN, RETURN}, 95, 70,
         {"\\special{pa 170 170}%\n", "\\special{pa 570 170}%\n", "\\special{fp}%\n",
          "\\special{sh 1}%\n", "\\special{pa 570 170}%\n", "\\special{pa 512 151}%\n",
          "\\special{pa 512 188}%\n", "\\special{pa 570 170}%\n", "\\special{fp}%\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EditorState& st = editor_state();
        st.line_style = static_cast<i16>(c.style);
        st.pen_size = static_cast<i16>(c.pen);
        // Values other than the 99 and 1 expected afterwards, so the reset by the command can be
        // seen.
        st.fill_density = 5;
        st.draw_border = 0;
        run(c.scan, c.keys);
        EXPECT_EQ(pending(st.pending_count), c.written);
        EXPECT_EQ(st.cursor_x, c.end_x);
        EXPECT_EQ(st.cursor_y, c.end_y);
        EXPECT_EQ(process().unsaved, 1);
        EXPECT_EQ(st.fill_density, 99);
        EXPECT_EQ(st.draw_border, 1);
        EXPECT_TRUE(plane_dot(1, 55, 70));          // the start is on the picture plane
        EXPECT_TRUE(plane_dot(1, c.end_x, c.end_y)); // and so is the end
        EXPECT_EQ(machine().gr.active, 0);     // the overlay is selected again
        TearDown();
    }
}

// Counts dots along the line itself and along its neighbour: row 69 for the horizontal line at y
// 70, column 56 for the vertical one at x 55. The copy must lie beside the line, because a shift
// along it would fill the gaps of the pattern.
TEST_F(LineCommandTest, DashedThickLineIsDrawnWithGapsAndOffsetCopies) {
    struct Case {
        const char* name;
        u16 step;
        int dx, dy;            // along the line
        int copy_dx, copy_dy;  // where the thick pen's copy lies
    } cases[] = {
        {"horizontal", RIGHT, 1, 0, 0, -1},  // (x1, y1 - 1)-(x2, y2 - 1)
        {"vertical", DOWN, 0, 1, 1, 0},      // (x1 + 1, y1)-(x2 + 1, y2)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EditorState& st = editor_state();
        st.line_style = 2;
        st.pen_size = 2;
        run(SCAN_L, {c.step, c.step, c.step, c.step, RETURN, RETURN});  // 80 dots long
        int set = 0, clear = 0, copy = 0;
        // Both ends belong to the line, so 80 dots of length are 81 positions. CCCCh has half of
        // its bits set, which leaves the limits below plenty of room.
        for (int i = 0; i <= 80; ++i) {
            int x = 55 + i * c.dx, y = 70 + i * c.dy;
            (plane_dot(1, x, y) ? set : clear)++;
            copy += plane_dot(1, x + c.copy_dx, y + c.copy_dy);
        }
        EXPECT_GT(set, 20);
        EXPECT_GT(clear, 10);  // pattern CCCCh leaves gaps, even with the copies
        EXPECT_GT(copy, 20);
        EXPECT_EQ(pending(st.pending_count).back(), "\\special{da 0.05}%\n");
        TearDown();
    }
}

TEST_F(LineCommandTest, EscWhilePlacingLeavesEverythingAsItWas) {
    for (u8 scan : {SCAN_L, SCAN_V}) {
        SetUp();
        EditorState& st = editor_state();
        // Not the reset value 99, so finding 5 again shows that the reset did not run.
        st.fill_density = 5;
        run(scan, {RIGHT, DOWN, ESC});
        EXPECT_EQ(st.pending_count, 0);
        EXPECT_EQ(st.cursor_x, 55);
        EXPECT_EQ(st.cursor_y, 70);
        EXPECT_EQ(process().unsaved, 0);
        EXPECT_EQ(plane_count(1), 0);
        EXPECT_FALSE(plane_dot(0, 75, 80));   // the preview is gone from the overlay
        EXPECT_TRUE(plane_dot(0, 55, 70));    // the cursor is back at the start
        EXPECT_EQ(st.fill_density, 5);  // ESC skips the resets
        TearDown();
    }
}

// The end point is accepted before the question appears, so the cursor stays at (75, 50) although
// the shape is refused. The dot (65, 60) checked at the end is the middle of the previewed shaft.
TEST_F(LineCommandTest, EscAtTheQuestionWritesNothingButMovesTheCursor) {
    EditorState& st = editor_state();
    run(SCAN_V, {RIGHT, UP, RETURN, ESC});
    EXPECT_EQ(st.pending_count, 0);
    EXPECT_EQ(process().unsaved, 0);
    EXPECT_EQ(plane_count(1), 0);
    EXPECT_EQ(st.cursor_x, 75);
    EXPECT_EQ(st.cursor_y, 50);
    EXPECT_FALSE(plane_dot(0, 65, 60));  // no preview left on the overlay
}

// An arrow needs nine lines. With 21 already waiting that makes 30, so the waiting ones go to the
// work file first, in order, and the arrow's nine are left alone in the buffer, starting at index
// 0.
TEST_F(LineCommandTest, ArrowFlushesPendingLinesThatWouldOverflow) {
    ASSERT_EQ(create_work_file(), 2);
    std::string header;
    {
        // The header is read back before the command runs, so the final comparison does not depend
        // on its wording.
        std::ifstream in(WORK_FILE_NAME, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        header = s.str();
    }
    EditorState& st = editor_state();
    std::string flushed;
    for (int i = 0; i < 21; ++i) {
        std::snprintf(pending_lines()[i], PENDING_LINE_SIZE, "%% line %d\n", i);
        flushed += pending_lines()[i];
    }
    // The lines were put straight into the buffer, so the count has to be set by hand.
    st.pending_count = 21;
    run(SCAN_V, {UP, RETURN, RETURN});
    EXPECT_EQ(st.pending_count, 9);
    EXPECT_EQ(pending(1)[0], "\\special{pa 170 170}%\n");
    std::ifstream in(WORK_FILE_NAME, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), header + flushed);
}

// The wide_screen flag decides the place: the message window when it is 0, row 25 otherwise. The
// text is looked up in the screen the host recorded, because by the time run() returns ESC has
// already removed it.
TEST_F(LineCommandTest, InstructionGoesToTheMessageWindowOrToRowTwentyFive) {
    const char* line_text = "線分の終点を指定して下さい。(Ret:決定/ESC:取消/J:ｼﾞｬﾝﾌﾟ)";
    const char* arrow_text = "  矢印の終点を指定して下さい。(Ret:決定 /ESC:取消/J:ｼﾞｬﾝﾌﾟ)";
    struct Case {
        u8 scan;
        int wide;
        const char* text;
        int column, row;
    } cases[] = {
        {SCAN_L, 0, line_text, 3, 22},  // window column 2 of its first text row
        {SCAN_V, 0, arrow_text, 3, 22},
        {SCAN_L, 1, line_text, 3, 25},
        {SCAN_V, 1, arrow_text, 3, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.wide);
        SetUp();
        process().wide_screen = static_cast<i16>(c.wide);
        run(c.scan, {ESC});
        EXPECT_EQ(screen_script::text_at(host->screen(0), c.column, c.row, c.text), c.text);
        // ESC takes the instruction away again.
        EXPECT_NE(screen_script::text_at(c.column, c.row, c.text), c.text);
        TearDown();
    }
}

// Unlike a zero-length line, which is written as two equal points, an arrow without length is
// dropped even when confirmed. The first buffer byte is still 0, so no line was stored and then
// taken back.
TEST_F(LineCommandTest, ZeroLengthArrowWritesNothing) {
    EditorState& st = editor_state();
    run(SCAN_V, {RETURN, RETURN});
    EXPECT_EQ(st.pending_count, 0);
    EXPECT_EQ(pending_lines()[0][0], '\0');
}

// No keys are scripted, so the command has to return for this scan code without waiting for input.
TEST_F(LineCommandTest, BoxKeyIsLeftToTheBoxCommand) {
    EditorState& st = editor_state();
    run(SCAN_B, {});
    EXPECT_EQ(st.pending_count, 0);
    EXPECT_EQ(plane_count(1), 0);
}

}  // namespace
