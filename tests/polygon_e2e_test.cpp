// The polygon command through the built program: the saved records, byte for byte, and the
// fill and outline it leaves on the picture plane.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "shape_script.h"

namespace {

using program_run::Plane;
using program_run::Session;
using namespace shape_script;

// From the start (140, 120), which lies inside it, the triangle (100, 100), (160, 100),
// (160, 160); the plotting cursor ends on the last point.
const std::string TRIANGLE = move_by(-40, -20) + "SPC " + move_by(60, 0) + "SPC " +
                             move_by(0, 60) + "SPC RET ";
const std::string POINTS = "\\special{pa 620 470}%\n\\special{pa 1220 470}%\n"
                           "\\special{pa 1220 1070}%\n\\special{pa 620 470}%\n";
const std::string CENTER = "% Center{1020,670}\n";
const std::string FP = "\\special{fp}%\n";
const std::string IP = "\\special{ip}%\n";
// A line two steps right, from wherever the cursor stands.
const std::string LINE_KEYS = "L RIGHT RIGHT RET RET ";
const std::string LINE_FROM_START =
    "\\special{pa 1020 670}%\n\\special{pa 1420 670}%\n\\special{fp}%\n";
const std::string LINE_FROM_LAST_POINT =
    "\\special{pa 1220 1070}%\n\\special{pa 1620 1070}%\n\\special{fp}%\n";

TEST(PolygonCommand, SavedRecords) {
    struct Case {
        const char* name;
        std::string keys;  // from the start (140, 120)
        std::string body;
    };
    const Case cases[] = {
        {"plain", "r n " + TRIANGLE + "RET", POINTS + FP + CENTER},
        {"filled_with_border", "r y y y \"5\" RET " + TRIANGLE + "RET",
         "\\special{sh 0}%\n" + POINTS + IP + CENTER + "\\special{sh 0.5}%\n" + POINTS + FP + CENTER},
        {"filled_without_border", "r y y n \"5\" RET " + TRIANGLE + "RET",
         "% PaintBox\n\\special{sh 0}%\n" + POINTS + IP + CENTER + "\\special{sh 0.5}%\n" + POINTS +
             IP + CENTER + "% OffPaintBox\n"},
        {"white", "r y y y \"0\" RET " + TRIANGLE + "RET",
         "\\special{sh 0}%\n" + POINTS + IP + CENTER + "\\special{sh 0}%\n" + POINTS + FP + CENTER},
        {"filled_dashed", "F5 DOWN RET r y y y \"10\" RET " + TRIANGLE + "RET",
         "% PaintBox\n\\special{sh 0}%\n" + POINTS + IP + CENTER + "\\special{sh 1}%\n" + POINTS +
             "\\special{da 0.05}%\n" + CENTER + "% OffPaintBox\n"},
        {"dashed", "F5 DOWN RET r n " + TRIANGLE + "RET",
         POINTS + "\\special{da 0.05}%\n" + CENTER + "% OffPaintBox\n"},
        {"empty_density_no_fill", "r y y y ESC " + TRIANGLE + "RET", POINTS + FP + CENTER},
        {"two_points", "r n " + move_by(-40, -20) + "SPC " + move_by(60, 0) + "SPC RET RET",
         "\\special{pa 620 470}%\n\\special{pa 1220 470}%\n\\special{pa 620 470}%\n" + FP + CENTER},
        {"cursor_moves_to_last_point", "r n " + TRIANGLE + "RET " + LINE_KEYS,
         POINTS + FP + CENTER + LINE_FROM_LAST_POINT},
        {"esc_at_question", "r n " + TRIANGLE + "ESC " + LINE_KEYS, LINE_FROM_START},
        {"esc_while_plotting", "r n SPC RIGHT SPC DOWN SPC ESC " + LINE_KEYS, LINE_FROM_START},
        {"inside_point_denied", "r y n " + LINE_KEYS, LINE_FROM_START},
        {"return_without_points", "r n RIGHT RET " + LINE_KEYS, LINE_FROM_START},
        {"return_after_one_point", "r n RIGHT SPC DOWN RET " + LINE_KEYS, LINE_FROM_START},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(
            expect_saved(std::string("polygon-") + c.name, jump_to(140, 120) + c.keys, c.body));
    }
}

// Space after the hundredth point is ignored; the points reach the file through flushes.
TEST(PolygonCommand, HundredPointsAtMost) {
    Session s("polygon-hundred");
    ASSERT_EQ(s.run(jump_to(100, 200) + "r n " + times("SPC S-RIGHT", 101) + "RET RET" + SAVE), 0);
    std::string points;
    for (int x = 100; x < 200; ++x) points += "\\special{pa " + std::to_string(x * 10 - 380) + " 1470}%\n";
    points += "\\special{pa 620 1470}%\n";
    EXPECT_EQ(s.file("SAMPLE.FIG").value_or(""), HEADER + points + FP + "% Center{620,1470}\n" + END);
    EXPECT_TRUE(scaler_accepts(s, "SAMPLE.FIG"));
}

// What a filled triangle leaves on the picture plane: the tile inside, the outline unless
// it was declined, and nothing of earlier drawing inside it.
TEST(PolygonCommand, FillOnThePicturePlane) {
    struct Case {
        const char* name;
        const char* answers;
        bool outline;
        bool tile_row;  // the tile's set row 120 (density 5: AAh, dots at even columns)
    };
    const Case cases[] = {
        {"border", "y y y \"5\" RET ", true, true},
        {"no_border", "y y n \"5\" RET ", false, true},
        {"white", "y y y \"0\" RET ", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A line across the triangle first, from (120, 129) to (220, 129), on a row the
        // tile leaves empty.
        const std::string line = jump_to(120, 129) + "L " + move_by(100, 0) + "RET RET ";
        const Plane picture =
            picture_plane_after(std::string("polygon-fill-") + c.name,
                                line + jump_to(140, 120) + "r " + c.answers + TRIANGLE + "RET ");
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.dot(130, 100), c.outline);  // top edge
        EXPECT_EQ(picture.dot(160, 130), c.outline);  // right edge
        EXPECT_EQ(picture.dot(144, 120), c.tile_row);
        EXPECT_FALSE(picture.dot(145, 120));
        EXPECT_FALSE(picture.dot(144, 121));  // the tile's empty row
        EXPECT_FALSE(picture.dot(150, 129));  // the line is gone inside
        EXPECT_TRUE(picture.dot(200, 129));   // and stays outside
        EXPECT_TRUE(picture.dot(125, 129));   // left of the diagonal edge, outside too
    }
}

TEST(PolygonCommand, ThickPenDoublesEdges) {
    for (bool thick : {false, true}) {
        SCOPED_TRACE(thick);
        const Plane picture =
            picture_plane_after("polygon-thick", jump_to(140, 120) + (thick ? "F4 DOWN RET " : "") +
                                                     "r n " + TRIANGLE + "RET ");
        ASSERT_TRUE(picture.loaded());
        EXPECT_TRUE(picture.dot(130, 100));
        EXPECT_EQ(picture.dot(130, 99), thick);
        EXPECT_EQ(picture.dot(161, 130), thick);
    }
}

// The grid pitch after the command is that of the grid shown: the cursor steps 8 dots.
TEST(PolygonCommand, GridPitchAfterwards) {
    Session s("polygon-pitch");
    ASSERT_EQ(s.run("F6 DOWN RET " + jump_to(140, 120) + "r n SPC " + times("RIGHT", 5) + "SPC " +
                    times("DOWN", 5) + "SPC RET RET L RIGHT RET RET" + SAVE),
              0);
    const std::string file = s.file("SAMPLE.FIG").value_or("");
    // The last point (180, 160); the line goes one step right, to (188, 160).
    EXPECT_NE(file.find("\\special{pa 1420 1070}%\n\\special{pa 1500 1070}%\n\\special{fp}%\n"),
              std::string::npos)
        << file;
}

}  // namespace
