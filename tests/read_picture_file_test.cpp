// Reloading picture files: what reaches the work file and what the picture plane shows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "picture/draw_text.h"
#include "picture/pending_lines.h"
#include "picture/picture_header.h"
#include "picture/read_picture_file.h"
#include "picture/work_file.h"
#include "dot_art.h"
#include "fresh_editor.h"
#include "program_run.h"
#include "screen_script.h"
#include "shape_script.h"

namespace fs = std::filesystem;

namespace {

using program_run::Plane;
using shape_script::move_by;

const std::string HEADER = PICTURE_HEADER;
const std::string END = PICTURE_END;

using PlaneBytes = std::vector<u8>;

// Copies the whole plane into one flat block. p is a reference to the array, so sizeof p is the
// size of all its rows and not that of a pointer.
PlaneBytes plane_bytes(int plane) {
    const auto& p = machine().gr.planes[plane];
    return PlaneBytes(&p[0][0], &p[0][0] + sizeof p);
}

// Looks through the square of side 2 * distance + 1 round the dot, 25 dots for a distance of 2.
// in_image chooses which side is searched, the image or plane 1.
bool set_near(int x, int y, int distance, bool in_image, const Plane& image) {
    for (int dy = -distance; dy <= distance; ++dy)
        for (int dx = -distance; dx <= distance; ++dx)
            if (in_image ? image.dot(x + dx, y + dy) : plane_dot(1, x + dx, y + dy)) return true;
    return false;
}

// The dots where the picture plane and an image of it differ, with the first few named. A dot
// set on one side only is let pass when the other side has a set dot within `near` dots.
std::string differences(const Plane& expected, int near = 0) {
    // The result stays empty when nothing differs, so the tests compare it with "" and a failure
    // prints the count and the first dots.
    int n = 0;
    std::string first;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const bool here = plane_dot(1, x, y);
            if (here == expected.dot(x, y)) continue;
            // The value of here also says where to look: a dot set on the plane is missing from
            // the image, so the image is searched, and the other way round.
            if (near > 0 && set_near(x, y, near, here, expected)) continue;
            if (++n <= 8) first += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
            if (n == 8) first += " ...";
        }
    return n == 0 ? "" : std::to_string(n) + " dots:" + first;
}

// The picture plane as these drawing calls alone make it, the reader's plane kept aside.
template <typename Draw>
PlaneBytes drawn_alone(Draw draw) {
    const PlaneBytes saved = plane_bytes(1);
    auto& p = machine().gr.planes[1];
    std::memset(&p[0][0], 0, sizeof p);
    // Drawing is turned to plane 1 for the calls and back to plane 0 afterwards, as a reading
    // leaves it.
    gr_screen(2, 0, 1, 7);
    draw();
    gr_screen(2, 0, 0, 7);
    const PlaneBytes made = plane_bytes(1);
    // Putting the plane back lets a test write plane_bytes(1) == drawn_alone(...): C++ does not
    // fix which side runs first, and this way both orders compare the same bytes.
    std::memcpy(&p[0][0], saved.data(), saved.size());
    return made;
}

// Counts the calls of the two answers below; enter() sets it back to 0, so it covers one reading.
int asked = 0;
bool read_on() {
    ++asked;
    return true;
}
bool stop() {
    ++asked;
    return false;
}

// A fresh machine and an empty current directory of its own for each reading.
struct ReaderTest : ::testing::Test {
    // Taken when the fixture is built, before SetUp moves into a session's directory, so that
    // leave() can return there.
    fs::path previous = fs::current_path();
    std::unique_ptr<program_run::Session> session;
    std::unique_ptr<screen_script::ScriptHost> host;

    void SetUp() override { enter("reader"); }
    void TearDown() override { leave(); }

    // A test that loops calls this again for its cases. The new session is made first and then
    // replaces the old one, whose directory is deleted with it. The current directory must move
    // before the steps below, since the work file is looked for there.
    void enter(const std::string& name) {
        session = std::make_unique<program_run::Session>(name);
        fs::current_path(session->dir());
        remove_work_file();  // the work file is held for a run: each reading is a run of its own
        start_fresh_editor();
        asked = 0;
    }
    // The order matters: the work file goes while its directory is still current, and the process
    // steps out before the session deletes that directory. After a looping test TearDown runs this
    // a second time, when resetting the empty session pointer does nothing.
    void leave() {
        remove_work_file();
        set_host(nullptr);
        reset_machine();
        fs::current_path(previous);
        session.reset();
    }

    // The cursor is at (55, 70). In these readings a record's origin falls on dot (38, 53) and ten
    // units make one dot, which is where the coordinates expected in the tests come from.
    bool read(const std::string& name, AskReadOn ask = read_on) {
        return read_picture_file(name.c_str(), 55, 70, 55, 70, ask);
    }
    bool read_text(const std::string& bytes, AskReadOn ask = read_on) {
        work_dir_write("IN.FIG", bytes);
        return read("IN.FIG", ask);
    }
    // Binary, so that line ends reach the disk as given. The stream is a temporary and is closed
    // at the end of the statement, before a reading opens the file.
    static void work_dir_write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    std::string work_file() const { return session->file(WORK_FILE_NAME).value_or("<none>"); }
};

// What every round trip checks: the work file holds the saved file less its closing line,
// and the picture plane is the one drawn before the save.
void expect_reloaded(const program_run::Session& s, const std::string& saved) {
    // Without this check a file shorter than END would make the unsigned subtraction below wrap
    // round. A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_GE(saved.size(), HEADER.size() + END.size());
    EXPECT_EQ(s.file(WORK_FILE_NAME).value_or(""), saved.substr(0, saved.size() - END.size()));
}

// The cases draw with keys in the built program, which runs as a process of its own, dumps its
// picture plane, saves and quits. The saved file is then read in this process and the two planes
// are compared, so the writer and the reader of the format are checked against each other.
TEST_F(ReaderTest, EveryRecordKindDrawnWithKeysComesBackAsItWasDrawn) {
    struct Case {
        const char* name;
        std::string keys;
        int near = 0;  // 0: the same dots; else how far a dot of the reload may lie from one before
    } cases[] = {
        {"line", "L RIGHT RIGHT DOWN RET RET"},
        {"dashed line", "F5 DOWN RET L RIGHT RIGHT S-DOWN S-DOWN S-DOWN RET RET"},
        {"thick line", "F4 DOWN RET L RIGHT RIGHT RIGHT DOWN RET RET"},
        {"thin line", "F4 DOWN DOWN RET L RIGHT DOWN DOWN RET RET"},
        // The head comes back as the triangle its record holds, a little narrower and a dot
        // shorter than the strokes the command draws.
        {"arrow", "V RIGHT RIGHT UP RET RET", 2},
        {"dashed thick arrow", "F5 DOWN RET F4 DOWN RET V RIGHT RIGHT DOWN RET RET", 2},
        {"box", "b n RIGHT DOWN RET RET"},
        {"box of density 5", "b y y RET RIGHT RIGHT DOWN RET RET"},
        {"black box", "b y y \"10\" RET RIGHT RIGHT DOWN RET RET"},
        {"white box over a line", "L RIGHT RIGHT RIGHT RET RET " + shape_script::jump_to(60, 60) +
                                      "b y y \"0\" RET RIGHT RIGHT DOWN DOWN RET RET"},
        {"tiled borderless box", "b y n \"3\" RET RIGHT RIGHT DOWN RET RET"},
        // The first white box's Centre line must not take the second one's shading.
        {"white boxes over black ones", shape_script::jump_to(60, 60) + "b y y \"10\" RET " + move_by(100, 80) +
                                            "RET RET " + shape_script::jump_to(80, 50) + "b y y \"0\" RET " +
                                            move_by(40, 60) + "RET RET " + shape_script::jump_to(200, 60) +
                                            "b y y \"10\" RET " + move_by(80, 80) + "RET RET " +
                                            shape_script::jump_to(220, 80) + "b y n \"0\" RET " +
                                            move_by(40, 40) + "RET RET"},
        {"dashed box", "F5 DOWN RET b n RIGHT DOWN RET RET"},
        {"dashed thick box", "F5 DOWN RET F4 DOWN RET b n RIGHT DOWN RET RET"},
        {"thick box, corners left and above", "F4 DOWN RET b n LEFT UP RET RET"},
        {"thick white box", "F4 DOWN RET b y y \"0\" RET RIGHT DOWN RET RET"},
        {"thick tiled box", "F4 DOWN RET b y y \"4\" RET RIGHT DOWN RET RET"},
        // The dashed outline is stroked over the fill, as printed.
        {"dashed white box", "F5 DOWN RET b y y \"0\" RET RIGHT DOWN RET RET"},
        {"dashed tiled box", "F5 DOWN RET b y y \"4\" RET RIGHT DOWN RET RET"},
        {"dashed thick white box", "F5 DOWN RET F4 DOWN RET b y y \"0\" RET RIGHT DOWN RET RET"},
        {"dashed thick tiled box", "F5 DOWN RET F4 DOWN RET b y y \"4\" RET RIGHT DOWN RET RET"},
        {"erase over a black box", "b y y \"10\" RET RIGHT RIGHT RIGHT DOWN DOWN RET RET " +
                                       shape_script::jump_to(60, 80) + "B RIGHT DOWN RET RET"},
        {"whole circle", "c n RIGHT RIGHT RET RET RET"},
        {"quarter arc", "c n RIGHT RET DOWN LEFT RET RET"},
        {"filled circle", "c y y \"5\" RET RIGHT RET RET"},
        {"borderless circle", "c y n \"5\" RET RIGHT RET RET"},
        {"ellipse", "o n " + move_by(80, 0) + "RET " + move_by(0, 40) + "RET RET RET"},
        {"elliptic arc", "o n " + move_by(80, 0) + "RET " + move_by(0, 40) + "RET " +
                             move_by(80, 40) + "RET " + move_by(-80, -40) + "RET RET"},
        {"filled ellipse", "o y y \"5\" RET " + move_by(80, 0) + "RET " + move_by(0, 40) + "RET RET"},
        {"borderless ellipse", "o y n \"3\" RET " + move_by(80, 0) + "RET " + move_by(0, 40) +
                                   "RET RET RET"},
        {"polygon", "r n " + move_by(-40, -20) + "SPC " + move_by(60, 0) + "SPC " + move_by(0, 60) +
                        "SPC RET RET"},
        {"filled polygon", "r y y y \"5\" RET " + move_by(-40, -20) + "SPC " + move_by(60, 0) +
                               "SPC " + move_by(0, 60) + "SPC RET RET"},
        {"white borderless polygon over a line",
         "L RIGHT RIGHT RIGHT RIGHT RET RET " + shape_script::jump_to(90, 60) + "r y y n \"0\" RET " +
             move_by(-40, -20) + "SPC " + move_by(60, 0) + "SPC " + move_by(0, 60) + "SPC RET RET"},
        {"dashed black polygon", "F5 DOWN RET r y y y \"10\" RET " + move_by(-40, -20) + "SPC " +
                                     move_by(60, 0) + "SPC " + move_by(0, 60) + "SPC RET RET"},
        // Parabolas and graphs come back as the polylines through their written points.
        {"dot", "p RET p RET"},
        {"thick circle", "F4 DOWN RET c n RIGHT RIGHT RET RET RET"},
        {"dashed circle", "F5 DOWN RET c n RIGHT RIGHT RET RET RET"},
        {"dashed ellipse", "F5 DOWN RET o n " + move_by(80, 0) + "RET " + move_by(0, 40) + "RET RET RET"},
        {"thin box", "F4 DOWN DOWN RET b n RIGHT DOWN RET RET"},
        {"thick box of density 5", "F4 DOWN RET b y y RET RIGHT RIGHT DOWN RET RET"},
        {"thick dashed black polygon", "F5 DOWN RET F4 DOWN RET r y y y \"10\" RET " + move_by(-40, -20) +
                                           "SPC " + move_by(60, 0) + "SPC " + move_by(0, 60) + "SPC RET RET"},
        {"thick white borderless polygon", "F4 DOWN RET r y y n \"0\" RET " + move_by(-40, -20) + "SPC " +
                                               move_by(60, 0) + "SPC " + move_by(0, 60) + "SPC RET RET"},
        {"thick borderless polygon", "F4 DOWN RET r y y n \"5\" RET " + move_by(-40, -20) + "SPC " +
                                         move_by(60, 0) + "SPC " + move_by(0, 60) + "SPC RET RET"},
        {"thick quarter arc", "F4 DOWN RET c n RIGHT RET DOWN LEFT RET RET"},
        {"thick filled circle", "F4 DOWN RET c y y \"5\" RET RIGHT RET RET"},
        {"thick polygon", "F4 DOWN RET r n " + move_by(-40, -20) + "SPC " + move_by(60, 0) + "SPC " +
                              move_by(0, 60) + "SPC RET RET"},
        {"dashed polygon", "F5 DOWN RET r n " + move_by(-40, -20) + "SPC " + move_by(60, 0) + "SPC " +
                               move_by(0, 60) + "SPC RET RET"},
        {"thick dashed line", "F5 DOWN RET F4 DOWN RET L RIGHT RIGHT RIGHT S-UP RET RET"},
        {"parabola", "W " + move_by(10, 20) + "RET RET", 2},
        {"thick dashed parabola", "F5 DOWN RET F4 DOWN RET W " + move_by(30, 40) + "RET RET", 2},
        // The reload thickens the curve below its points, where the print lies; the command
        // thickens it above.
        {"thick parabola", "F4 DOWN RET W " + move_by(30, 40) + "RET RET", 2},
        {"text", "SPC \"$x^2$ f(x)\" RET RET"},
        {"texts left of and above the origin", "SPC \"A\" RET RET " + shape_script::jump_to(20, 30) +
                                                   "SPC \"B{c}\" RET RET"},
        {"thick graph", "F4 DOWN RET j \"165\" RET \"-30\" RET f " + shape_script::times("RIGHT", 9) +
                            shape_script::times("DOWN", 9) + "RET RET RET RET \"x*x/40-x/3\" RET RET n"},
        // Dashed outside its domain on the screen, solid when reloaded.
        {"graph with a domain", "j \"165\" RET \"-30\" RET f " + shape_script::times("RIGHT", 9) +
                                    shape_script::times("DOWN", 9) + "RET RET RET RET \"x/2[-1,1]\" RET RET n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter("round-trip");
        // The dump comes before F1, so before.png holds what the drawing commands made. The name
        // is typed as T and the file comes out as T.FIG.
        const int status = session->run(c.keys + " @plane 1 before.png F1 \"T\" RET F10");
        // run() gives the raw status of std::system, which has to be taken apart. A run cut off by
        // timeout ends with a non-zero status and fails here.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::string saved = session->file("T.FIG").value_or("");
        const Plane before = program_run::load_plane(session->dir() / "before.png");
        // An image that failed to load reads as blank everywhere, so it is ruled out before the
        // comparison.
        ASSERT_TRUE(before.loaded());
        EXPECT_TRUE(read("T.FIG"));
        EXPECT_EQ(differences(before, c.near), "") << saved;
        expect_reloaded(*session, saved);
        // A file the program saved has its header recognised, so read_on must not have been
        // called.
        EXPECT_EQ(asked, 0);
        leave();
    }
}


// Records written by hand in the forms the editor writes.
const std::string LINE = "\\special{pa 0 0}%\n\\special{pa 1000 0}%\n\\special{fp}%\n";
// A shaft from dot (100, 100) to (110, 100) and a closed, filled triangle as its head. The sh line
// belongs to the triangle alone, which the arc test below depends on.
const std::string ARROW_RIGHT =
    "\\special{pa 620 470}%\n\\special{pa 720 470}%\n\\special{fp}%\n\\special{sh 1}%\n"
    "\\special{pa 720 470}%\n\\special{pa 662 451}%\n\\special{pa 662 488}%\n"
    "\\special{pa 720 470}%\n\\special{fp}%\n";

// 1000 units are 100 dots, so the line runs from (38, 53) to (138, 53). The work file lacks only
// the closing line; the three records are copied as they stand.
TEST_F(ReaderTest, OneSolidLineComesBackAsTheLineAndItsThreeLines) {
    EXPECT_TRUE(read_text(HEADER + LINE + END));
    EXPECT_EQ(work_file(), HEADER + LINE);
    EXPECT_TRUE(plane_bytes(1) == drawn_alone([] { gr_line(38, 53, 138, 53, 7, 0, 0, 0); }));
    // The overlay holds the cursor alone, at (55, 70).
    EXPECT_TRUE(plane_dot(0, 55, 70));
    EXPECT_EQ(machine().gr.active, 0);
}

// A sh line fills the shape that follows and is then spent. The arc is a circle round (138, 153)
// with a radius of 20 dots, so x runs from 118 to 158. The arrow near (100, 100) and the boxes
// from (200, 215) to (220, 235) lie apart from it, so a set dot at (141, 156) can come only from
// the circle's own filling.
TEST_F(ReaderTest, ArcsAreDrawnWithTheShadingOfTheirOwnRecordOnly) {
    const u8 black = 0xFF;
    struct Case {
        const char* name;
        std::string records;
        bool centre_filled;  // dot (141, 156), inside the circle round (138, 153) of radius 20
    } cases[] = {
        {"whole circle", "\\special{ar  1000 1000 200 200 0 6.2832}%\n", false},
        {"a dot's shading fills its arc", "\\special{sh 1}%\n\\special{ar  1000 1000 200 200 0 6.28319}%\n",
         true},
        {"an arrowhead's shading stays with the arrow", ARROW_RIGHT + "\\special{ar  1000 1000 200 200 0 6.2832}%\n",
         false},
        {"a filled box's shading stays with the box",
         "%BOX1\n\\special{sh 0}%\n\\special{pa 1620 1620}%\n\\special{pa 1820 1620}%\n"
         "\\special{pa 1820 1820}%\n\\special{pa 1620 1820}%\n\\special{pa 1620 1620}%\n\\special{ip}%\n"
         "%BOX2\n\\special{sh 1}%\n\\special{pa 1620 1620}%\n\\special{pa 1820 1620}%\n"
         "\\special{pa 1820 1820}%\n\\special{pa 1620 1820}%\n\\special{pa 1620 1620}%\n\\special{fp}%\n"
         "\\special{ar  1000 1000 200 200 0 6.2832}%\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter("arcs");
        EXPECT_TRUE(read_text(HEADER + c.records + END));
        EXPECT_TRUE(plane_dot(1, 158, 153));  // the outline's rightmost dot
        EXPECT_EQ(plane_dot(1, 141, 156), c.centre_filled);
        EXPECT_EQ(work_file(), HEADER + c.records);
        leave();
    }
    // A radius of 14 units is cut down to 1 dot, and the filled arc must equal a single gr_circle
    // call with the black pattern.
    enter("dot");
    EXPECT_TRUE(read_text(HEADER + "\\special{sh 1}%\n\\special{ar  1000 1000 14 14 0 6.28319}%\n" + END));
    EXPECT_TRUE(plane_bytes(1) == drawn_alone([&] { gr_circle(138, 153, 1, 1, 7, 0x65, 139, 153, 139, 153, 1, &black); }));
}

// Between the %VARN lines the da record is drawn as a solid line too, and nothing may join the end
// of one piece, (110, 100), to the start of the next. The lone point's stroke from 815 to 825
// works out at 119.5 to 120.5 and is cut to dots 119 and 120.
TEST_F(ReaderTest, GraphPiecesAreDrawnSolidAndApartAsPrinted) {
    // A dashed piece, a lone point's stroke, then a piece after a gap.
    const std::string graph = "\\special{ip}%\n%VARNstart\n\\special{pa 620 470}%\n\\special{pa 720 470}%\n"
                              "\\special{da 0.1 0.05}%\n\\special{pa 815 570}%\n\\special{pa 825 570}%\n"
                              "\\special{fp}%\n\\special{pa 820 570}%\n\\special{pa 920 570}%\n"
                              "\\special{sp 0}%\n\\special{ip}%\n%VARNend\n";
    EXPECT_TRUE(read_text(HEADER + graph + END));
    EXPECT_TRUE(plane_bytes(1) == drawn_alone([] {
        gr_line(100, 100, 110, 100, 7, 0, 0, 0);
        gr_line(119, 110, 120, 110, 7, 0, 0, 0);
        gr_line(120, 110, 130, 110, 7, 0, 0, 0);
    }));
    EXPECT_EQ(work_file(), HEADER + graph);
}

// The y of a \put counts upwards, against that of a pa record: (620, -1470) falls on dot (38 + 62,
// 53 + 147) = (100, 200), and (-170, 400) on (21, 13). Only the $ signs round the text go, and
// only in the drawing; braces, brackets and commas inside it are shown, and the work file keeps
// the line as written.
TEST_F(ReaderTest, TextsComeBackAsTypedLessTheirDollars) {
    struct Case {
        const char* name;
        std::string line;
        int x, y;
        const char* shown;
    } cases[] = {
        {"markup", "\\put(1000,0){$x^2$}%", 138, 53, "x^2"},
        {"brackets and commas stay", "\\put(0,-500){f(x, y) = {a}}%", 38, 103, "f(x, y) = {a}"},
        {"left of and above the origin", "\\put(-170,400){A}%", 21, 13, "A"},
        {"double-byte", "\\put(620,-1470){図A}%", 100, 200, "図A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter("texts");
        const std::string records = "\\special{ip}%\n" + c.line + "\n";
        EXPECT_TRUE(read_text(HEADER + records + END));
        EXPECT_TRUE(plane_bytes(1) == drawn_alone([&] { draw_text(c.x, c.y, c.shown, 0); }));
        EXPECT_EQ(work_file(), HEADER + records);
        leave();
    }
}

TEST_F(ReaderTest, PathsLongerThanAnyBufferAreDrawnWhole) {
    // A zigzag of 300 points: every one of its segments is drawn, the last included.
    std::string records;
    for (int i = 0; i < 300; ++i)
        records += "\\special{pa " + std::to_string(i * 10) + " " + std::to_string(i % 2 * 100) + "}%\n";
    records += "\\special{fp}%\n";
    EXPECT_TRUE(read_text(HEADER + records + END));
    EXPECT_TRUE(plane_bytes(1) == drawn_alone([] {
        // Segment i joins point i - 1, at x = 37 + i, to point i, at x = 38 + i, while y
        // alternates between 53 and 63. That makes 299 segments for 300 points.
        for (int i = 1; i < 300; ++i) gr_line(37 + i, 53 + (i - 1) % 2 * 10, 38 + i, 53 + i % 2 * 10, 7, 0, 0, 0);
    }));
    EXPECT_EQ(work_file(), HEADER + records);
}

// Whatever the file starts with, the work file begins with the current header. A file with an
// unknown first line asks once: reading on draws the first four lines but does not copy them, so
// of % mine, the three records of LINE and %5 only %5 is kept. A refusal, or no function to ask
// with, returns false and leaves the header alone. The closing line is left out even when more
// lines follow it, and a missing last line feed is added.
TEST_F(ReaderTest, WhatReachesTheWorkFile) {
    struct Case {
        const char* name;
        std::string file;
        AskReadOn ask;
        bool read;
        int asked;
        std::string work_file;
        bool line_drawn;
    } cases[] = {
        {"the header of older files", "%VELDOR Ver2.9\n\\unitlength 0.001in \n\\begin{picture}(50,100)\n"
                                       "\\special{pn 10}\n" + LINE + END,
         read_on, true, 0, HEADER + LINE, true},
        {"no header, read on: lines 1 to 4 are not copied", "% mine\n" + LINE + "%5\n" + END, read_on, true, 1,
         HEADER + "%5\n", true},
        {"no header, stopped", "% mine\n" + LINE + END, stop, false, 1, HEADER, false},
        {"no header, nobody to ask", "% mine\n" + LINE + END, nullptr, false, 0, HEADER, false},
        {"a last line without its line feed", HEADER + LINE + "%last", read_on, true, 0, HEADER + LINE + "%last\n",
         true},
        {"carriage returns are copied as they are",
         HEADER + "\\special{pa 0 0}%\r\n\\special{pa 1000 0}%\r\n\\special{fp}%\r\n" + END, read_on, true, 0,
         HEADER + "\\special{pa 0 0}%\r\n\\special{pa 1000 0}%\r\n\\special{fp}%\r\n", true},
        {"lines after the closing line", HEADER + LINE + END + "%after\n", read_on, true, 0,
         HEADER + LINE + "%after\n", true},
        {"an empty file", "", read_on, true, 0, HEADER, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter("copy");
        EXPECT_EQ(read_text(c.file, c.ask), c.read);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(work_file(), c.work_file);
        // Dot (88, 53) is the middle of LINE, which runs from (38, 53) to (138, 53).
        EXPECT_EQ(plane_dot(1, 88, 53), c.line_drawn);
        leave();
    }
}

// 999999999999 does not fit in 32 bits. The path, the text and the arc each get one such number;
// it is limited for the drawing, while the work file keeps the digits as written.
TEST_F(ReaderTest, NumbersBeyondTheScreenAreHeldAtTheirLimit) {
    const std::string records = "\\special{pa 0 0}%\n\\special{pa 999999999999 0}%\n\\special{fp}%\n"
                                "\\put(-99999999999,0){A}%\n\\special{ar  0 0 99999999999 200 0 6.2832}%\n";
    EXPECT_TRUE(read_text(HEADER + records + END));
    EXPECT_TRUE(plane_dot(1, 639, 53));  // the line runs off the right edge
    EXPECT_EQ(work_file(), HEADER + records);
}

TEST_F(ReaderTest, AReadOnlyPictureLoads) {
    work_dir_write("RO.FIG", HEADER + LINE + END);
    // Mode 0444 has no write bit. The session can still delete the file afterwards, since that
    // takes write permission on the directory.
    ASSERT_EQ(chmod("RO.FIG", 0444), 0);
    EXPECT_TRUE(read("RO.FIG"));
    EXPECT_EQ(work_file(), HEADER + LINE);
    EXPECT_TRUE(plane_dot(1, 88, 53));
}

// The work file is begun even though the picture cannot be opened, so it holds the header and
// nothing else.
TEST_F(ReaderTest, AMissingPictureLeavesAnEmptyWorkFile) {
    EXPECT_FALSE(read("NONE.FIG"));
    EXPECT_EQ(work_file(), HEADER);
    EXPECT_EQ(plane_count(1), 0);
}

// Source and work file share one name here, so the old content must still be readable while the
// new file is made. There is no closing line, as a work file does not hold one.
TEST_F(ReaderTest, TheWorkFileItselfCanBeLoaded) {
    work_dir_write(WORK_FILE_NAME, HEADER + LINE);
    EXPECT_TRUE(read(WORK_FILE_NAME));
    EXPECT_EQ(work_file(), HEADER + LINE);
    EXPECT_TRUE(plane_dot(1, 88, 53));
}

TEST_F(ReaderTest, AWorkFileThatCannotBeRecreatedStopsTheLoadAtItsQuestion) {
    work_dir_write("IN.FIG", HEADER + LINE + END);
    // A directory that is not empty: nothing can take its name.
    fs::create_directory(WORK_FILE_NAME);
    work_dir_write(std::string(WORK_FILE_NAME) + "/kept", "");
    // Held by the fixture and not by the test body, so it is still alive when leave() takes it off
    // with set_host(nullptr). Its single n declines the question.
    host = std::make_unique<screen_script::ScriptHost>(std::vector<u16>{screen_script::KEY_n});
    set_host(host.get());
    EXPECT_FALSE(read("IN.FIG"));
    EXPECT_TRUE(host->all_used());
    // The question's text stands on row 23 from column 6, and screen(0) shows it as it was when n
    // was taken.
    const std::string question = screen_script::cells_text(host->screen(0), 6, 23, 40);
    EXPECT_NE(question.find("veldor.$$$"), std::string::npos) << question;
    EXPECT_EQ(plane_count(1), 0);
    EXPECT_TRUE(fs::is_directory(WORK_FILE_NAME));
}

}  // namespace
