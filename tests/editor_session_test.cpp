// The editor session end to end: key scripts through the built program, checked by the files
// it writes and by dumps of its text screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "picture/picture_header.h"

namespace {

using program_run::Session;
using program_run::utf8;

const std::string HEADER = PICTURE_HEADER;
const std::string END = PICTURE_END;
// A line from the start-up cursor (55, 70) two steps right, to (95, 70).
const std::string LINE_SCRIPT = "L RIGHT RIGHT RET RET ";
// Ten file units make one dot, counted from dot (38, 53): the start gives x = (55 - 38) * 10 = 170
// and y = (70 - 53) * 10 = 170, and two steps of 20 dots later x = (95 - 38) * 10 = 570.
const std::string LINE_TEXT = "\\special{pa 170 170}%\n\\special{pa 570 170}%\n\\special{fp}%\n";

// Rows count from 1 as on the screen, so n must be at least 1. A row past the end comes back
// empty, which turns a short dump into a failed comparison instead of an out-of-range access.
std::string row(const std::vector<std::string>& rows, int n) {
    return n <= static_cast<int>(rows.size()) ? rows[n - 1] : std::string();
}

TEST(EditorSession, StartUpScreen) {
    Session s("startup");
    s.run("@text start.txt");
    auto rows = s.rows("start.txt");
    ASSERT_EQ(rows.size(), 25u);
    // The status line counts from the origin, not from the screen corner: the cursor starts at dot
    // (55, 70) yet reads 0, 0.
    EXPECT_EQ(row(rows, 1),
              utf8(u8"  (x,y)=(   0,   0) unit/mm    x=   0,y=   0 unit/dot  線ｻｲｽﾞ：普通  線種：実線"));
    EXPECT_NE(row(rows, 22).find(
                  utf8(u8"L:線分 　B:ﾎﾞｯｸｽ  C:円・弧  O:楕円 　V:矢印 　P:打点 　W:放物線  R:多角形　")),
              std::string::npos);
    std::string legend2 = row(rows, 23);
    EXPECT_NE(legend2.find(utf8(u8"F:関数   Spc:文字  ")), std::string::npos);
    EXPECT_NE(legend2.find(utf8(u8"Shift+ B:矩形消去 ")), std::string::npos);
    EXPECT_NE(legend2.find(utf8(u8"HELP:ﾍﾙﾌﾟ")), std::string::npos);
    EXPECT_EQ(row(rows, 25), utf8(u8"TeX 保  存 読　込 枠ｻｲｽﾞ 線ｻｲｽﾞ 線　種    方  眼 ﾏｰｸ    ﾏｰｸJmp "
                             u8"全消去 終　了"));
}

TEST(EditorSession, ShiftMTogglesTheModeName) {
    Session s("mode");
    // Two presses in one run: the second has to come back to the TeX mode that the start-up screen
    // shows.
    s.run("S-M @text pck.txt S-M @text tex.txt");
    EXPECT_EQ(row(s.rows("pck.txt"), 25).substr(0, 4), "PCK ");
    EXPECT_EQ(row(s.rows("tex.txt"), 25).substr(0, 4), "TeX ");
}

// Cursor steps, the origin, the mark and the jump, read back from the status line.
TEST(EditorSession, CursorPositionsOnTheStatusLine) {
    struct Case {
        const char* name;
        const char* keys;
        const char* millimetres;
        const char* dots;
    };
    // An arrow key moves 20 dots, or 5 mm, when no grid is chosen, otherwise one grid step; y
    // grows upwards. Three dots right and five down are 0.75 and -1.25 mm, shown as 0 and -1. The
    // jump takes dots from the origin, and an entry that is cancelled or not a number counts as 0,
    // so RIGHT RIGHT J ESC ESC ends at x = 0 rather than at 40.
    const Case cases[] = {
        {"tab_then_step", "RIGHT RIGHT DOWN DOWN TAB RIGHT", "(   5,   0)", "x=  20,y=   0"},
        {"grid_2mm", "F6 DOWN RET RIGHT", "(   2,   0)", "x=   8,y=   0"},
        {"grid_5mm", "F6 DOWN DOWN RET RIGHT", "(   5,   0)", "x=  20,y=   0"},
        {"grid_10mm", "F6 DOWN DOWN DOWN RET RIGHT UP", "(  10,  10)", "x=  40,y=  40"},
        {"grid_menu_cancelled", "F6 DOWN DOWN DOWN RET F6 DOWN ESC RIGHT", "(  10,   0)",
         "x=  40,y=   0"},
        {"grid_none_again", "F6 DOWN DOWN DOWN RET F6 RET RIGHT", "(   5,   0)", "x=  20,y=   0"},
        {"shift_steps_one_dot", "F6 DOWN DOWN DOWN RET S-RIGHT", "(   0,   0)", "x=   1,y=   0"},
        {"rounded_toward_zero", "S-RIGHT S-RIGHT S-RIGHT S-DOWN S-DOWN S-DOWN S-DOWN S-DOWN",
         "(   0,  -1)", "x=   3,y=  -5"},
        {"ctrl_arrow_stays", "C-RIGHT G-RIGHT", "(   0,   0)", "x=   0,y=   0"},
        {"far_left", "LEFT LEFT LEFT LEFT", "( -20,   0)", "x= -80,y=   0"},
        {"jump", "J \"40\" RET \"40\" RET", "(  10,  10)", "x=  40,y=  40"},
        {"jump_cancelled", "RIGHT RIGHT J ESC ESC", "(   0,   0)", "x=   0,y=   0"},
        {"jump_not_a_number", "RIGHT J \"abc\" RET \"-8\" RET", "(   0,  -2)", "x=   0,y=  -8"},
        {"mark_and_jump", "RIGHT F7 LEFT LEFT LEFT F8", "(   5,   0)", "x=  20,y=   0"},
        {"ctrl_space_to_origin", "RIGHT RIGHT TAB RIGHT DOWN C-SPC", "(   0,   0)", "x=   0,y=   0"},
        {"shift_space_does_nothing", "RIGHT S-SPC", "(   5,   0)", "x=  20,y=   0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case keeps the grid, origin and mark of one from affecting the
        // next.
        Session s(c.name);
        s.run(std::string(c.keys) + " @text end.txt");
        std::string status = row(s.rows("end.txt"), 1);
        EXPECT_NE(status.find(std::string("(x,y)=") + c.millimetres + " unit/mm"), std::string::npos)
            << status;
        EXPECT_NE(status.find(std::string(c.dots) + " unit/dot"), std::string::npos) << status;
    }
}

TEST(EditorSession, LineStyleAndPenMenusShowOnTheStatusLine) {
    Session s("settings");
    s.run("F5 DOWN RET F4 DOWN DOWN RET @text end.txt");
    std::string status = row(s.rows("end.txt"), 1);
    EXPECT_NE(status.find(utf8(u8" 線ｻｲｽﾞ：細線  線種：破線")), std::string::npos) << status;
}

// Files the session leaves, byte for byte.
TEST(EditorSession, SavedPictures) {
    struct Case {
        const char* name;
        std::string keys;
        std::string expected;
    };
    // clear_all_then_draw expects the coordinates of the first line again, so clearing also takes
    // the cursor back to (55, 70); from the old line's end the new one would begin at 570. In
    // quit_declined_then_saved the answer n leads straight to the file name prompt, which is why
    // no F1 comes before the name.
    const Case cases[] = {
        {"solid_line", LINE_SCRIPT + "F1 \"SAMPLE\" RET", HEADER + LINE_TEXT + END},
        {"clear_all_yes", LINE_SCRIPT + "F9 y F1 \"SAMPLE\" RET", HEADER + END},
        {"clear_all_no", LINE_SCRIPT + "F9 n F1 \"SAMPLE\" RET", HEADER + LINE_TEXT + END},
        {"clear_all_then_draw",
         LINE_SCRIPT + "F9 y L RIGHT RIGHT RET RET F1 \"SAMPLE\" RET", HEADER + LINE_TEXT + END},
        {"quit_declined_then_saved", LINE_SCRIPT + "F10 n \"SAMPLE\" RET",
         HEADER + LINE_TEXT + END},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.name);
        s.run(c.keys);
        EXPECT_EQ(s.file("SAMPLE.FIG").value_or("<missing>"), c.expected);
    }
}

// Whether f.10 (or Ctrl+Q) ends the run, and whether it asks first. A text dump after the
// key is written only when the program waits again.
TEST(EditorSession, QuitKeys) {
    const std::string question = utf8(u8"ﾌｧｲﾙが保存されていませんが終了しますか(y:Ret /n:else)");
    std::string ten_lines;
    for (int i = 0; i < 10; ++i) ten_lines += "L RIGHT RET RET ";
    struct Case {
        const char* name;
        std::string keys;
        bool waits;     // the program still runs after the keys
        bool asks;      // and shows the quit question
    };
    // F10 asks only about unsaved work: at the start, after a save and after clearing everything
    // it ends the run at once. Ctrl+Q ends it even with a drawing. After a cancelled save the
    // program waits with no question on the screen.
    const Case cases[] = {
        {"f10_at_start", "F10", false, false},
        {"f10_after_shape", LINE_SCRIPT + "F10", true, true},
        {"f10_after_shape_yes", LINE_SCRIPT + "F10 y", false, false},
        {"ctrl_q_with_drawing", LINE_SCRIPT + "C-Q", false, false},
        // Thirty lines and a pen line: all flushed to the work file, none pending.
        {"f10_after_flush", ten_lines + "F4 RET F10", true, true},
        {"f10_after_save", LINE_SCRIPT + "F1 \"A\" RET F10", false, false},
        {"f10_saved_then_f10", LINE_SCRIPT + "F10 n \"A\" RET F10", false, false},
        // Declining to quit unsaved and then cancelling the save keeps the drawing.
        {"f10_cancelled_save", LINE_SCRIPT + "F10 n ESC", true, false},
        {"f10_cancelled_save_then_yes", LINE_SCRIPT + "F10 n ESC F10 y", false, false},
        {"f10_after_clear_all", LINE_SCRIPT + "F9 y F10", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.name);
        s.run(c.keys + " @text after.txt");
        EXPECT_EQ(s.has("after.txt"), c.waits);
        // A run that has ended leaves no dump. Its empty text holds no question, which fits the
        // table, where asks is false in each row with waits false.
        std::string text = s.file("after.txt").value_or("");
        EXPECT_EQ(text.find(question) != std::string::npos, c.asks) << text;
    }
}

TEST(EditorSession, SavedEditorKeepsRunning) {
    Session s("keeps_running");
    // Declining to quit and then saving returns to the editor with the cursor at the line's end, x
    // = 40. One more RIGHT has to give 60, which shows that keys are still taken.
    s.run(LINE_SCRIPT + "F10 n \"SAMPLE\" RET @text editing.txt RIGHT @text moved.txt");
    EXPECT_NE(row(s.rows("editing.txt"), 1).find("x=  40,y=   0"), std::string::npos);
    EXPECT_NE(row(s.rows("moved.txt"), 1).find("x=  60,y=   0"), std::string::npos);
    EXPECT_FALSE(s.has("veldor.$$$")) << "the work file outlives the run";
}

TEST(EditorSession, ClearAllAsksOnlyWithUnsavedDrawing) {
    const std::string question = utf8(u8"ﾃﾞｰﾀがｾｰﾌﾞされていませんが,消去しますか。(y:Ret/n:else)");
    Session s("clear_question");
    // F9 is pressed twice: with the unsaved line it must ask, and n keeps the drawing; after the
    // save it must stay silent.
    s.run(LINE_SCRIPT + "F9 @text asked.txt n F1 \"A\" RET F9 @text silent.txt");
    EXPECT_NE(s.file("asked.txt").value_or("").find(question), std::string::npos);
    EXPECT_EQ(s.file("silent.txt").value_or("").find(question), std::string::npos);
    // Without this check a dump that was never written would pass the line above, since its empty
    // text holds no question either.
    EXPECT_TRUE(s.has("silent.txt"));
}

}  // namespace
