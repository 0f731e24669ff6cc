// The ellipse command through the built program: the saved records, byte for byte, and what
// it leaves on the picture plane and on the grid plane that holds its guide.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "shape_script.h"

namespace {

using program_run::dots_in;
using program_run::Plane;
using program_run::Session;
using namespace shape_script;

// Centre (200, 150), semi-axes 80 and 40: the answers up to the arc's ends.
const std::string UNFILLED = "o n " + move_by(80, 0) + "RET " + move_by(0, 40) + "RET ";
const std::string FILLED = "o y y \"5\" RET " + move_by(80, 0) + "RET " + move_by(0, 40) + "RET ";
const std::string WHOLE = "\\special{ar  1620 970 800 400 6.2832 0}%\n";
// A line two steps right from the centre, to show where the cursor stayed.
const std::string LINE_KEYS = "L RIGHT RIGHT RET RET ";
const std::string LINE_FROM_CENTRE =
    "\\special{pa 1620 970}%\n\\special{pa 2020 970}%\n\\special{fp}%\n";

TEST(EllipseCommand, SavedRecords) {
    struct Case {
        const char* name;
        std::string keys;  // from the centre (200, 150)
        std::string body;
    };
    const Case cases[] = {
        {"whole_by_return_at_start", UNFILLED + "RET RET", WHOLE},
        {"whole_by_end_on_centre", UNFILLED + move_by(40, 40) + "RET RET RET", WHOLE},
        {"whole_by_end_on_start_ray", UNFILLED + move_by(40, 20) + "RET " + move_by(80, 40) +
                                          "RET RET", WHOLE},
        // Below right to above left: the angles are the parametric ones of the two rays,
        // pi/4 and -3pi/4 on this 2:1 ellipse (the polar angles would be 0.4636 and -2.6779).
        {"arc_below_to_above", UNFILLED + move_by(80, 40) + "RET " + move_by(-80, -40) + "RET RET",
         "\\special{ar  1620 970 800 400 -2.3562 0.7854}%\n"},
        {"arc_above_to_axis", UNFILLED + move_by(0, -40) + "RET " + move_by(80, 0) + "RET RET",
         "\\special{ar  1620 970 800 400 0 -1.5708}%\n"},
        {"filled_with_border", FILLED + "RET",
         "\\special{sh 0}%\n" + WHOLE + "\\special{sh 0.5}%\n" + WHOLE},
        {"filled_without_border", "o y n \"3\" RET " + move_by(80, 0) + "RET " + move_by(0, 40) +
                                      "RET RET",
         "\\special{sh 0}%\n\\special{ia  1620 970 800 400 6.2832 0}%\n\\special{sh 0.3}%\n"
         "\\special{ia  1620 970 800 400 6.2832 0}%\n"},
        {"dashed_writes_plain_arc", "F5 DOWN RET " + UNFILLED + "RET RET", WHOLE},
        {"thick_pen", "F4 DOWN RET " + UNFILLED + "RET RET", "\\special{pn 20}%\n" + WHOLE},
        {"zero_semi_axis", "o n RET " + move_by(0, 40) + "RET RET RET",
         "\\special{ar  1620 970 0 400 6.2832 0}%\n"},
        // a flat ellipse is a line: an arc chosen on it gives the whole
        {"zero_semi_axis_arc", "o n RET " + move_by(0, 40) + "RET " + move_by(20, 20) + "RET " +
                                   move_by(-20, -20) + "RET RET",
         "\\special{ar  1620 970 0 400 6.2832 0}%\n"},
        {"cursor_stays_on_centre", UNFILLED + move_by(80, 40) + "RET " + move_by(-80, -40) +
                                       "RET RET " + LINE_KEYS,
         "\\special{ar  1620 970 800 400 -2.3562 0.7854}%\n" + LINE_FROM_CENTRE},
        {"esc_at_horizontal_step", "o n RIGHT ESC " + LINE_KEYS, LINE_FROM_CENTRE},
        {"esc_at_vertical_step", "o n RIGHT RET DOWN ESC " + LINE_KEYS, LINE_FROM_CENTRE},
        {"esc_at_start_step", UNFILLED + "RIGHT ESC " + LINE_KEYS, LINE_FROM_CENTRE},
        {"esc_at_end_step", UNFILLED + "RIGHT RET UP ESC " + LINE_KEYS, LINE_FROM_CENTRE},
        {"esc_at_question", UNFILLED + "RET ESC " + LINE_KEYS, LINE_FROM_CENTRE},
        {"esc_at_filled_question", FILLED + "ESC " + LINE_KEYS, LINE_FROM_CENTRE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(
            expect_saved(std::string("ellipse-") + c.name, jump_to(200, 150) + c.keys, c.body));
    }
}

// Semi-axes of 250 and 150 dots: their squares, and the squared distance of the arc's start
// point, are far beyond 16 bits.
TEST(EllipseCommand, LargeSemiAxes) {
    Session s("ellipse-large");
    const std::string keys = jump_to(300, 200) + "o n " + move_by(250, 0) + "RET " +
                             move_by(0, 150) + "RET " + move_by(250, 150) + "RET " +
                             move_by(-250, 0) + "RET RET @plane 1 picture.png";
    ASSERT_EQ(s.run(keys + SAVE), 0);
    EXPECT_EQ(s.file("SAMPLE.FIG").value_or(""),
              HEADER + "\\special{ar  2620 1470 2500 1500 -3.1416 0.7854}%\n" + END);
    EXPECT_TRUE(scaler_accepts(s, "SAMPLE.FIG"));
    const Plane picture = program_run::load_plane(s.dir() / "picture.png");
    ASSERT_TRUE(picture.loaded());
    EXPECT_TRUE(picture.dot(550, 200));   // the right end of the horizontal axis
    EXPECT_TRUE(picture.dot(300, 50));    // the top
    EXPECT_FALSE(picture.dot(300, 350));  // the bottom is not on the arc
}

TEST(EllipseCommand, FlatEllipseArcIsDrawnWhole) {
    const Plane picture = picture_plane_after(
        "ellipse-flat", jump_to(200, 150) + "o n RET " + move_by(0, 40) + "RET " + move_by(20, 20) +
                            "RET " + move_by(-20, -20) + "RET RET ");
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(dots_in(picture, 200, 110, 200, 190), 81);
    EXPECT_EQ(dots_in(picture, 0, 0, 639, 399), 81);
}

// The arc on the screen runs counter-clockwise from the ray through the start point to the ray
// through the end point, as the printed arc does from the end angle to the start angle.
TEST(EllipseCommand, ArcOnThePicturePlane) {
    const Plane picture = picture_plane_after(
        "ellipse-arc-plane",
        jump_to(200, 150) + UNFILLED + move_by(80, 40) + "RET " + move_by(-80, -40) + "RET RET ");
    ASSERT_TRUE(picture.loaded());
    EXPECT_TRUE(picture.dot(280, 150));   // angle 0
    EXPECT_TRUE(picture.dot(200, 110));   // the top
    EXPECT_FALSE(picture.dot(200, 190));  // the bottom
    EXPECT_FALSE(picture.dot(120, 150));  // the left end lies past the end ray
    // The end on the ray through (120, 110), where the print ends: (200 - 56.6, 150 - 28.3).
    EXPECT_GT(dots_in(picture, 142, 120, 145, 123), 0);
    EXPECT_EQ(dots_in(picture, 120, 124, 139, 150), 0);
}

// The fill reaches the outline; without a border the outline goes, and the thick pen's inner
// ellipse is not drawn either (density 5 tiles every row with AAh: even columns only).
TEST(EllipseCommand, FillAndBorderOnThePicturePlane) {
    struct Case {
        const char* name;
        const char* keys;  // pen, then the fill answers
        bool outline;      // (280, 150) and (200, 110)
        bool inner;        // (279, 150), an odd column
    };
    const Case cases[] = {
        {"black_border", "o y y \"10\" RET ", true, true},
        {"black_no_border", "o y n \"10\" RET ", false, true},
        {"thick_border", "F4 DOWN RET o y y \"5\" RET ", true, true},
        {"thick_no_border", "F4 DOWN RET o y n \"5\" RET ", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Plane picture = picture_plane_after(
            std::string("ellipse-fill-") + c.name,
            jump_to(200, 150) + c.keys + move_by(80, 0) + "RET " + move_by(0, 40) + "RET RET ");
        ASSERT_TRUE(picture.loaded());
        EXPECT_TRUE(picture.dot(200, 150));
        EXPECT_TRUE(picture.dot(276, 150));
        EXPECT_EQ(picture.dot(280, 150), c.outline);
        EXPECT_EQ(picture.dot(200, 110), c.outline);
        EXPECT_EQ(picture.dot(279, 150), c.inner);
        EXPECT_FALSE(picture.dot(282, 150));
    }
}

TEST(EllipseCommand, ThickPenAddsTheInnerEllipse) {
    for (bool thick : {false, true}) {
        SCOPED_TRACE(thick);
        const Plane picture =
            picture_plane_after("ellipse-thick", jump_to(200, 150) + (thick ? "F4 DOWN RET " : "") +
                                                     UNFILLED + "RET RET ");
        ASSERT_TRUE(picture.loaded());
        EXPECT_TRUE(picture.dot(280, 150));
        EXPECT_EQ(picture.dot(279, 150), thick);
        EXPECT_EQ(picture.dot(200, 111), thick);
    }
}

// The guide lives on the grid plane while the arc's ends are chosen; removing it clears the
// drawing area of that plane and redraws the rulers only, so a grid shown before is gone.
TEST(EllipseCommand, GuideOnTheGridPlane) {
    struct Case {
        const char* name;
        std::string keys;
        bool guide_while_placing;
        bool grid_after;
    };
    const std::string grid = "F6 DOWN DOWN RET ";  // 5 mm, 20 dots
    const Case cases[] = {
        {"confirmed", UNFILLED + "@plane 2 during.png RET RET", true, false},
        {"esc_at_start_step", UNFILLED + "@plane 2 during.png ESC", true, false},
        {"esc_at_question", UNFILLED + "@plane 2 during.png RET ESC", true, false},
        {"esc_at_vertical_step", "o n RIGHT RET DOWN @plane 2 during.png ESC", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(std::string("ellipse-guide-") + c.name);
        ASSERT_EQ(s.run(jump_to(200, 150) + grid + "@plane 2 before.png " + c.keys +
                        " @plane 2 after.png F10 y"),
                  0);
        const Plane before = program_run::load_plane(s.dir() / "before.png");
        const Plane during = program_run::load_plane(s.dir() / "during.png");
        const Plane after = program_run::load_plane(s.dir() / "after.png");
        ASSERT_TRUE(before.loaded() && during.loaded() && after.loaded());
        EXPECT_EQ(during.dot(280, 150) && during.dot(200, 190), c.guide_while_placing);
        EXPECT_FALSE(after.dot(280, 150));
        EXPECT_GT(dots_in(before, 20, 35, 620, 310), 0);  // the grid
        EXPECT_EQ(dots_in(after, 20, 35, 620, 310) > 0, c.grid_after);
        EXPECT_EQ(after.crop(0, 0, 639, 29), before.crop(0, 0, 639, 29));  // the top ruler
    }
}

TEST(EllipseCommand, DashedStyleShowsTheNote) {
    Session s("ellipse-dashed-note");
    ASSERT_EQ(s.run(jump_to(200, 150) + "F5 DOWN RET " + UNFILLED + "RET @text ask.txt RET F10 y"), 0);
    EXPECT_NE(s.file("ask.txt").value_or("").find(program_run::utf8(u8"円弧では破線指定が無効になります。")),
              std::string::npos);
}

}  // namespace
