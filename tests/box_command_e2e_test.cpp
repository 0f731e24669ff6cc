// Boxes and the rectangle erase through the built program: the saved records byte for byte,
// the picture plane where the drawing matters, and the prompts.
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

// The five corners of a box in picture units, as every box record lists them.
std::string corners(int x1, int y1, int x2, int y2) {
    auto pa = [](int x, int y) {
        return "\\special{pa " + std::to_string(x) + " " + std::to_string(y) + "}%\n";
    };
    return pa(x1, y1) + pa(x2, y1) + pa(x2, y2) + pa(x1, y2) + pa(x1, y1);
}

const std::string FP = "\\special{fp}%\n";
const std::string IP = "\\special{ip}%\n";
const std::string SH0 = "\\special{sh 0}%\n";
// The box the editor proposes at the start: (55, 70) to 20 dots right and below.
const std::string FIRST = corners(170, 170, 370, 370);
const std::string WHITE_UNDER = "%BOX1\n" + SH0 + FIRST + IP;

class BoxRecords : public ::testing::TestWithParam<saved_picture::Case> {};

TEST_P(BoxRecords, SavedAsDrawn) {
    const saved_picture::Case& c = GetParam();
    Session s(std::string("box-") + c.name);
    EXPECT_EQ(saved_picture::records_after(s, c.keys), c.records);
}

const saved_picture::Case BOX_CASES[] = {
    {"ReturnAtOnce", "b n RET RET", "%BOX2\n" + FIRST + FP},
    {"CornersLeftAndAbove", "b n LEFT LEFT UP UP RET RET", "%BOX2\n" + corners(170, 170, -30, -30) + FP},
    {"FilledByReturnAtTheDensity", "b y y RET RET RET",
     WHITE_UNDER + "%BOX2\n\\special{sh 0.5}%\n" + FIRST + FP},
    {"WhiteWithBorder", "b y y \"0\" RET RET RET",
     WHITE_UNDER + "%BOX2\n" + SH0 + FIRST + FP + "% Center{270,270}\n"},
    {"TileWithoutBorder", "b y n \"3\" RET RET RET",
     WHITE_UNDER + "%BOX2\n\\special{sh 0.3}%\n" + FIRST + IP},
    {"DensityOutOfRangeIsUnfilled", "b y y \"12\" RET RET RET", "%BOX2\n" + FIRST + FP},
    {"DashedThickPen", "F5 DOWN RET F4 DOWN RET b n RET RET",
     "\\special{pn 20}%\n%BOX2\n" + FIRST + "\\special{da 0.05}%\n"},
    {"Erase", "B RET RET", WHITE_UNDER + "%BOX2\n" + SH0 + FIRST + IP + "% Center{270,270}\n"},
    {"EscWhilePlacingKeepsTheCursor", "b y y \"3\" RET RIGHT ESC b n RET RET",
     "%BOX2\n" + FIRST + FP},
    // The cursor moves to the second corner whatever the answer.
    {"EscAtTheQuestion", "b n RET ESC b n RET RET", "%BOX2\n" + corners(370, 370, 570, 570) + FP},
    // With Ctrl or GRPH held B is no command: the keys after it are not taken by a box.
    {"CtrlOrGrphBDoesNothing", "C-b G-b C-S-b RIGHT b n RET RET", "%BOX2\n" + corners(370, 170, 570, 370) + FP},
};

INSTANTIATE_TEST_SUITE_P(Scripts, BoxRecords, ::testing::ValuesIn(BOX_CASES),
                         saved_picture::case_name);

Plane picture_after(const Session& s, const std::string& keys, const std::string& args = "") {
    s.run(keys + " @plane 1 p1.png @plane 2 p2.png ESC F10 y", args);
    Plane p = load_plane(s.dir() / "p1.png");
    EXPECT_TRUE(p.loaded()) << s.file("stderr.txt").value_or("");
    return p;
}

// A shaded box (55, 70) - (95, 110) with and without its outline.
TEST(BoxPlanes, TileFillAndOutline) {
    Session with("box-tile-border"), without("box-tile-plain");
    const Plane bordered = picture_after(with, "b y y \"3\" RET RIGHT DOWN RET RET");
    const Plane plain = picture_after(without, "b y n \"3\" RET RIGHT DOWN RET RET");
    for (const Plane* p : {&bordered, &plain}) EXPECT_GT(dots_in(*p, 57, 72, 93, 108), 100);
    // The outline is drawn again over the tile, or taken off after it.
    for (const auto& [x1, y1, x2, y2] : {std::tuple{55, 70, 95, 70}, {55, 110, 95, 110},
                                         {55, 70, 55, 110}, {95, 70, 95, 110}}) {
        EXPECT_EQ(dots_in(bordered, x1, y1, x2, y2), (x2 - x1) + (y2 - y1) + 1);
        EXPECT_EQ(dots_in(plain, x1, y1, x2, y2), 0);
    }
}

// The print strokes the outline over the fill: a fill leaves the dashes of the box (55, 70) -
// (95, 110) as an unfilled one shows them, and a white one clears what lies below.
TEST(BoxPlanes, DashedOutlineOverItsFill) {
    const std::string under_it = "LEFT UP b y y \"10\" RET RIGHT RIGHT RIGHT DOWN DOWN DOWN RET RET "
                                 "LEFT LEFT LEFT UP UP UP ";
    auto edge = [](const Plane& p) {
        return p.crop(55, 70, 95, 70) + p.crop(55, 110, 95, 110) + p.crop(55, 70, 55, 110) + p.crop(95, 70, 95, 110);
    };
    const struct {
        const char* name;
        std::string pen, before, fill;
        int inside;  // dots inside the outline: -1 many (a tile), else exactly
    } cases[] = {
        {"white-over-black", "", under_it, "\"0\"", 0},
        {"thick-white-over-black", "F4 DOWN RET ", under_it, "\"0\"", 0},
        {"tile", "", "", "\"4\"", -1},
        {"thick-tile", "F4 DOWN RET ", "", "\"4\"", -1},
        {"black", "", "", "\"10\"", 39 * 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session filled(std::string("box-dashed-") + c.name), plain(std::string("box-dashed-plain-") + c.name);
        const Plane p = picture_after(filled, c.pen + c.before + "F5 DOWN RET b y y " + c.fill + " RET RIGHT DOWN RET RET");
        const Plane q = picture_after(plain, c.pen + "F5 DOWN RET b n RIGHT DOWN RET RET");
        EXPECT_EQ(edge(p), edge(q));
        EXPECT_NE(edge(q).find('.'), std::string::npos);  // dashed indeed
        const int inside = dots_in(p, 56, 71, 94, 109);
        if (c.inside < 0)
            EXPECT_GT(inside, 100);
        else
            EXPECT_EQ(inside, c.inside);
    }
}

TEST(BoxPlanes, ThickPenAddsTheInnerOutline) {
    Session s("box-thick");
    const Plane p = picture_after(s, "F4 DOWN RET b n RET RET");
    EXPECT_EQ(dots_in(p, 55, 70, 75, 70), 21);
    EXPECT_EQ(dots_in(p, 56, 71, 74, 71), 19);
    EXPECT_EQ(dots_in(p, 57, 72, 73, 88), 0);
    EXPECT_EQ(dots_in(p, 0, 0, 639, 399), 80 + 72);
}

// Without a border only the fill shows, the whole of it inside the edge, whatever the pen.
TEST(BoxPlanes, BorderlessShowsTheFillAlone) {
    Session black("box-borderless-thick"), unfilled("box-borderless-unfilled");
    const Plane p = picture_after(black, "F4 DOWN RET b y n \"10\" RET RIGHT DOWN RET RET");
    EXPECT_EQ(dots_in(p, 56, 71, 94, 109), 39 * 39);
    EXPECT_EQ(dots_in(p, 0, 0, 639, 399), 39 * 39);
    // A density out of range leaves nothing to fill: nothing is drawn.
    const Plane q = picture_after(unfilled, "F4 DOWN RET b y n \"12\" RET RIGHT DOWN RET RET");
    EXPECT_EQ(dots_in(q, 0, 0, 639, 399), 0);
}

// A black box (55, 70) - (95, 110) over the 2 mm grid, then its lower right quarter erased.
TEST(BoxPlanes, EraseClearsThePictureAndInPckModeTheGrid) {
    const std::string keys =
        "F6 DOWN RET b y y \"10\" RET RIGHT DOWN RET RET UP LEFT B RET RET";
    Session tex("erase-tex"), pck("erase-pck");
    const Plane tex1 = picture_after(tex, keys);
    const Plane pck1 = picture_after(pck, "M " + keys);
    for (const Plane* p : {&tex1, &pck1}) {
        EXPECT_EQ(dots_in(*p, 75, 90, 95, 110), 0);
        EXPECT_EQ(dots_in(*p, 55, 70, 74, 89), 20 * 20);
    }
    const Plane tex2 = load_plane(tex.dir() / "p2.png"), pck2 = load_plane(pck.dir() / "p2.png");
    ASSERT_TRUE(tex2.loaded() && pck2.loaded());
    EXPECT_GT(dots_in(tex2, 75, 90, 95, 110), 0);
    EXPECT_EQ(dots_in(pck2, 75, 90, 95, 110), 0);
    EXPECT_EQ(dots_in(pck2, 100, 90, 140, 110), dots_in(tex2, 100, 90, 140, 110));
}

TEST(BoxPrompts, InstructionAndQuestion) {
    const shape_script::Shown cases[] = {
        {"", "b n", 22, u8"対角線の端点を指定して下さい。(Ret:決定 /ESC:取消/J:ｼﾞｬﾝﾌﾟ)"},
        {"-W", "B", 25, u8"矩形消去する、対角線の端点を指定して下さい。(Ret:決定/ESC:取消/J:ｼﾞｬﾝﾌﾟ)"},
        {"", "B RET", 22, u8"網掛け部分を消去します。よろしいですか?(Ret:確定 ESC:取消)"},
    };
    for (const shape_script::Shown& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_NO_FATAL_FAILURE(shape_script::expect_shown("box-prompt", c));
    }
}

}  // namespace
