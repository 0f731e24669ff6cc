// Circles and arcs through the built program: the saved records byte for byte, the picture
// plane where the drawing matters, and the prompts.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "saved_picture.h"
#include "shape_script.h"

namespace {

using program_run::dots_in;
using program_run::load_plane;
using program_run::Plane;
using program_run::Session;

// Circles about the start cursor (55, 70) with the radius point one step right: radius 20.
const std::string WHOLE = "\\special{ar  170 170 200 200 0 6.2832}%\n";
const std::string HIDDEN = "\\special{ia  170 170 200 200 0 6.2832}%\n";
// The cursor jumped to (300, 200) and a radius point 250 dots right of it.
const std::string AT_300_200 = "J \"245\" RET \"-130\" RET ";
const std::string RADIUS_250 = "J \"495\" RET \"-130\" RET RET ";

class CircleRecords : public ::testing::TestWithParam<saved_picture::Case> {};

TEST_P(CircleRecords, SavedAsDrawn) {
    const saved_picture::Case& c = GetParam();
    Session s(std::string("circle-") + c.name);
    EXPECT_EQ(saved_picture::records_after(s, c.keys), c.records);
}

const saved_picture::Case CIRCLE_CASES[] = {
    {"WholeByReturn", "c n RIGHT RET RET RET", WHOLE},
    // The end angle comes first: from below the centre round to the start on the right.
    {"QuarterBelow", "c n RIGHT RET DOWN LEFT RET RET", "\\special{ar  170 170 200 200 1.5708 0}%\n"},
    {"EndAbove", "c n RIGHT RET UP LEFT RET RET", "\\special{ar  170 170 200 200 4.7124 0}%\n"},
    // Radius point up left: radius 28 (28.28 cut), both angles past half a turn or below it.
    {"StartAboveLeft", "c n LEFT UP RET DOWN DOWN RET RET",
     "\\special{ar  170 170 280 280 2.3562 3.927}%\n"},
    {"EndOnTheStartRayIsWhole", "c n RIGHT RET RIGHT RET RET", WHOLE},
    {"EndOnTheCentreIsWhole", "c n RIGHT RET LEFT RET RET", WHOLE},
    {"FilledWithBorder", "c y y \"5\" RET RIGHT RET RET",
     "\\special{sh 0}%\n" + WHOLE + "\\special{sh 0.5}%\n" + WHOLE},
    {"FilledWithoutBorder", "c y n \"5\" RET RIGHT RET RET",
     "\\special{sh 0}%\n" + HIDDEN + "\\special{sh 0.5}%\n" + HIDDEN},
    // A cancelled density leaves the circle unfilled, so the end point is asked for.
    {"NoDensityNoFill", "c y y ESC RIGHT RET RET RET", WHOLE},
    {"DashedIsWrittenPlain", "F5 DOWN RET c n RIGHT RET RET RET", WHOLE},
    {"ThickPen", "F4 DOWN RET c n RIGHT RET RET RET", "\\special{pn 20}%\n" + WHOLE},
    {"Radius250", AT_300_200 + "c n " + RADIUS_250 + "RET RET",
     "\\special{ar  2620 1470 2500 2500 0 6.2832}%\n"},
    // 45 degrees below: 2 r dx = 50000 would not fit 16 bits.
    {"Radius250Arc", AT_300_200 + "c n " + RADIUS_250 + "J \"345\" RET \"-230\" RET RET RET",
     "\\special{ar  2620 1470 2500 2500 0.7854 0}%\n"},
    // Cancelled at each step (the cursor stays at the centre), then one whole circle.
    {"EscAtTheRadius", "c n RIGHT ESC c n RIGHT RET RET RET", WHOLE},
    {"RadiusPointOnTheCentre", "c n RET c n RIGHT RET RET RET", WHOLE},
    {"EscAtTheEnd", "c n RIGHT RET DOWN ESC c n RIGHT RET RET RET", WHOLE},
    {"EscAtTheQuestion", "c n RIGHT RET RET ESC c n RIGHT RET RET RET", WHOLE},
    {"CtrlCDoesNothing", "C-c RIGHT c n RIGHT RET RET RET", "\\special{ar  370 170 200 200 0 6.2832}%\n"},
};

INSTANTIATE_TEST_SUITE_P(Scripts, CircleRecords, ::testing::ValuesIn(CIRCLE_CASES),
                         saved_picture::case_name);

Plane picture_after(const std::string& name, const std::string& keys) {
    Session s(name);
    s.run(keys + " @plane 1 p1.png ESC F10 y");
    Plane p = load_plane(s.dir() / "p1.png");
    EXPECT_TRUE(p.loaded()) << s.file("stderr.txt").value_or("");
    return p;
}

TEST(CirclePlanes, OutlineFillAndThickPen) {
    // Radius 20 about (55, 70): (75, 70) is on the circle, (74, 70) just inside.
    const Plane plain = picture_after("circle-plain", "c n RIGHT RET RET RET");
    const Plane thick = picture_after("circle-thick", "F4 DOWN RET c n RIGHT RET RET RET");
    const Plane dashed = picture_after("circle-dashed", "F5 DOWN RET c n RIGHT RET RET RET");
    const Plane black = picture_after("circle-black", "c y y \"10\" RET RIGHT RET RET");
    const Plane borderless = picture_after("circle-borderless", "c y n \"10\" RET RIGHT RET RET");
    for (const Plane* p : {&plain, &thick, &dashed, &black}) {
        EXPECT_TRUE(p->dot(75, 70));
        EXPECT_TRUE(p->dot(35, 70));
        EXPECT_TRUE(p->dot(55, 90));
    }
    EXPECT_FALSE(plain.dot(74, 70));
    EXPECT_TRUE(thick.dot(74, 70));
    EXPECT_FALSE(thick.dot(73, 70));
    EXPECT_EQ(dashed.rgb, plain.rgb);  // dashes are not drawn for arcs
    EXPECT_EQ(dots_in(black, 45, 60, 65, 80), 21 * 21);
    EXPECT_EQ(dots_in(borderless, 45, 60, 65, 80), 21 * 21);
    for (const auto& [x, y] : {std::pair{75, 70}, {35, 70}, {55, 50}, {55, 90}}) {
        EXPECT_FALSE(borderless.dot(x, y)) << x << ", " << y;
    }
}

// Without a border only the fill shows, up to the edge, whatever the pen.
TEST(CirclePlanes, BorderlessShowsTheFillAlone) {
    const Plane thick = picture_after("circle-borderless-thick", "F4 DOWN RET c y n \"10\" RET RIGHT RET RET");
    EXPECT_TRUE(thick.dot(74, 70));
    EXPECT_TRUE(thick.dot(73, 70));
    EXPECT_FALSE(thick.dot(75, 70));
    EXPECT_EQ(dots_in(thick, 45, 60, 65, 80), 21 * 21);
    const Plane unfilled =
        picture_after("circle-borderless-unfilled", "F4 DOWN RET c y n \"12\" RET RIGHT RET RET RET");
    EXPECT_EQ(dots_in(unfilled, 0, 0, 639, 399), 0);
}

TEST(CirclePlanes, ArcLeavesOutTheRestOfTheCircle) {
    // From the right round over the top to the point below: the lower right quarter stays empty.
    const Plane p = picture_after("circle-arc", "c n RIGHT RET DOWN LEFT RET RET");
    EXPECT_TRUE(p.dot(55, 50));
    EXPECT_TRUE(p.dot(35, 70));
    EXPECT_EQ(dots_in(p, 60, 75, 80, 95), 0);
    EXPECT_GT(dots_in(p, 30, 45, 80, 95), 80);
}

TEST(CirclePlanes, Radius250) {
    const Plane p = picture_after("circle-250", AT_300_200 + "c n " + RADIUS_250 + "RET RET");
    EXPECT_TRUE(p.dot(550, 200));
    EXPECT_TRUE(p.dot(50, 200));
    EXPECT_GT(dots_in(p, 474, 374, 480, 380), 0);  // 45 degrees below the right end
    EXPECT_FALSE(p.dot(300, 200));
}

TEST(CirclePrompts, InstructionsAndNote) {
    const shape_script::Shown cases[] = {
        {"", "c n", 22, u8"半径(円周上描画開始点)を指定して下さい 。(ESC:取消/J:ｼﾞｬﾝﾌﾟ)"},
        {"-W", "c n RIGHT RET", 25, u8"中心角(終了線分上点)を指定して下さい。(Ret:全円/ESC:終了/J:ｼﾞｬﾝﾌﾟ)"},
        {"", "F5 DOWN RET c n RIGHT RET RET", 22, u8"円弧では破線指定が無効になります。"},
    };
    for (const shape_script::Shown& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_NO_FATAL_FAILURE(shape_script::expect_shown("circle-prompt", c));
    }
}

}  // namespace
