#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "dot_art.h"
#include "pc98/font.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"

namespace {

struct GraphicsTest : ::testing::Test {
    void SetUp() override {
        reset_machine();
        graphics_open(2, 1000);
        gr_screen(2, 0, 1, 7);  // mode 2, drawing on plane 1
    }
    void TearDown() override { reset_machine(); }
};

using Dots = std::set<std::pair<int, int>>;

Dots dots_of(int plane) {
    Dots d;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            if (plane_dot(plane, x, y)) d.insert({x, y});
    return d;
}

TEST_F(GraphicsTest, OpenProbesWithoutAFourthPlaneAndClearsTheProbeDot) {
    reset_machine();
    machine().gr.planes[0][0][0] = 0x80;
    EXPECT_EQ(graphics_open(0), 1);
    EXPECT_EQ(has_16_colours(), 0);
    EXPECT_FALSE(plane_dot(0, 0, 0));
    EXPECT_EQ(machine().gr.mode, 3);
    EXPECT_EQ(machine().gr.palette_mode, 0);
}

TEST_F(GraphicsTest, ModeTwoDrawsOnTheActivePlaneOnly) {
    gr_pset(3, 4, 7);
    gr_pset(5, 4, 5);  // any colour but 0 sets a dot of the page
    EXPECT_EQ(gr_point(3, 4), 7);
    EXPECT_TRUE(plane_dot(1, 5, 4));
    EXPECT_EQ(plane_count(0) + plane_count(2), 0);
    gr_pset(3, 4, 0);
    EXPECT_EQ(gr_point(3, 4), 0);
    gr_screen(3, 0, 0, 1);
    gr_pset(10, 10, 6);  // colour bit p goes to plane p
    EXPECT_FALSE(plane_dot(0, 10, 10));
    EXPECT_TRUE(plane_dot(1, 10, 10));
    EXPECT_TRUE(plane_dot(2, 10, 10));
    EXPECT_EQ(gr_point(10, 10), 6);
}

TEST_F(GraphicsTest, LineDotSetsAreBresenhamAndTheSameBothWays) {
    struct Case {
        int x1, y1, x2, y2;
        const char* art;  // region (0, 0) 6 x 4
    } cases[] = {
        {0, 0, 5, 2, "##....\n..##..\n....##\n......\n"},
        {1, 0, 3, 3, ".#....\n..#...\n..#...\n...#..\n"},
        {0, 3, 5, 3, "......\n......\n......\n######\n"},
        {2, 2, 2, 2, "......\n......\n..#...\n......\n"},
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            gr_cls();
            if (reversed)
                gr_line(c.x2, c.y2, c.x1, c.y1, 7, 0, 0, 0);
            else
                gr_line(c.x1, c.y1, c.x2, c.y2, 7, 0, 0, 0);
            EXPECT_EQ(dot_art(1, 0, 0, 6, 4), c.art) << c.x1 << "," << c.y1 << " " << reversed;
        }
    }
}

TEST_F(GraphicsTest, LinePatternIsAnchoredAtTheStartPoint) {
    struct Case {
        int x1, x2;
        int pattern;
        const char* art;  // row 0, x 0..11
    } cases[] = {
        {0, 11, 0xCCCC, "##..##..##..\n"},
        {11, 0, 0xCCCC, "..##..##..##\n"},
        {0, 11, 0xAAAA, "#.#.#.#.#.#.\n"},
        {1, 11, 0xF000, ".####.......\n"},
        {0, 11, 0x0001, "............\n"},  // bit 0 is dot 15
    };
    for (const Case& c : cases) {
        gr_cls();
        gr_line(c.x1, 0, c.x2, 0, 7, 0, 1, c.pattern);
        EXPECT_EQ(dot_art(1, 0, 0, 12, 1), c.art) << std::hex << c.pattern;
    }
    // The phase carries on off the screen: the dots at x >= 0 are those of dot number 4 on.
    gr_cls();
    gr_line(-4, 0, 11, 0, 7, 0, 1, 0xF0F0);
    EXPECT_EQ(dot_art(1, 0, 0, 12, 1), "....####....\n");
}

TEST_F(GraphicsTest, SixteenBitCoordinatesClip) {
    gr_line(-32768, 5, 32767, 5, 7, 0, 0, 0);
    EXPECT_EQ(plane_count(1), SCREEN_WIDTH);
    gr_cls();
    gr_line(65536 + 3, 2, 3, 2, 7, 0, 0, 0);  // 65539 is 3 as a 16-bit word
    EXPECT_EQ(plane_count(1), 1);
    gr_cls();
    gr_line(16, 31, 640, 400, 7, 2, 0, 0);
    EXPECT_EQ(plane_count(1), (SCREEN_WIDTH - 16) * (SCREEN_HEIGHT - 31));
}

TEST_F(GraphicsTest, BoxOutlineAndFilledBoxes) {
    gr_line(4, 3, 1, 1, 7, 1, 0, 0);  // corners in any order
    EXPECT_EQ(dot_art(1, 0, 0, 6, 5), "......\n.####.\n.#..#.\n.####.\n......\n");

    // Filled with the colour and a fill colour: the outline in the one, the inside in the other.
    gr_cls();
    gr_line(0, 0, 7, 5, 7, 2, 0, 0);
    gr_line(1, 1, 5, 4, 0, 2, 1, 7);
    EXPECT_EQ(dot_art(1, 0, 0, 8, 6), "########\n#.....##\n#.###.##\n#.###.##\n#.....##\n########\n");

    // Erasing: colour 0 with fill colour 0 clears the whole box.
    gr_line(1, 1, 6, 4, 0, 2, 1, 0);
    EXPECT_EQ(dot_art(1, 0, 0, 8, 6), "########\n#......#\n#......#\n#......#\n#......#\n########\n");
}

TEST_F(GraphicsTest, DashedBoxOutlineRunsItsPatternAroundTheCorners) {
    gr_line(0, 0, 3, 3, 7, 1, 1, 0xCCCC);
    // Perimeter order from the top-left, clockwise: dots 0..11.
    EXPECT_EQ(dot_art(1, 0, 0, 4, 4), "##..\n...#\n...#\n##..\n");
}

TEST_F(GraphicsTest, TileRowsRepeatFromTheScreenTop) {
    const u8 tile[4] = {0x11, 0x00, 0x33, 0x80};
    gr_line(0, 1, 15, 5, 7, 2, 2, 4, tile);
    EXPECT_EQ(dot_art(1, 0, 0, 16, 7),
              "................\n"
              "................\n"  // row 1 takes byte 1
              "..##..##..##..##\n"
              "#.......#.......\n"
              "...#...#...#...#\n"
              "................\n"
              "................\n");
    // A tile fill also clears the dots its zero bits fall on.
    gr_line(0, 8, 7, 8, 7, 0, 0, 0);
    gr_line(0, 8, 7, 8, 7, 2, 2, 4, tile);
    EXPECT_EQ(dot_art(1, 0, 8, 8, 1), "...#...#\n");
}

TEST_F(GraphicsTest, SmallCircleDots) {
    gr_circle(3, 3, 3, 3, 7, 0);
    EXPECT_EQ(dot_art(1, 0, 0, 7, 7),
              "..###..\n"
              ".#...#.\n"
              "#.....#\n"
              "#.....#\n"
              "#.....#\n"
              ".#...#.\n"
              "..###..\n");
    gr_cls();
    gr_circle(2, 1, 2, 1, 7, 0);
    EXPECT_EQ(dot_art(1, 0, 0, 5, 3), ".###.\n#...#\n.###.\n");
    gr_cls();
    gr_circle(1, 1, 0, 0, 7, 0);
    EXPECT_EQ(plane_count(1), 1);
}

TEST_F(GraphicsTest, WholeCirclesAndEllipsesAreSymmetric) {
    struct Case {
        int rx, ry;
    } cases[] = {{5, 5}, {17, 17}, {40, 40}, {10, 4}, {3, 25}, {150, 60}};
    const int cx = 200, cy = 200;
    for (const Case& c : cases) {
        gr_cls();
        gr_circle(cx, cy, c.rx, c.ry, 7, 0);
        const Dots d = dots_of(1);
        ASSERT_FALSE(d.empty());
        for (auto [x, y] : d) {
            const int dx = x - cx, dy = y - cy;
            EXPECT_TRUE(d.count({cx - dx, cy + dy}) && d.count({cx + dx, cy - dy}))
                << c.rx << "x" << c.ry << " at " << dx << "," << dy;
            if (c.rx == c.ry) {
                EXPECT_TRUE(d.count({cx + dy, cy + dx})) << c.rx << " at " << dx << "," << dy;
            }
        }
        // The extreme dots lie on the radii.
        EXPECT_TRUE(d.count({cx + c.rx, cy}) && d.count({cx, cy - c.ry}));
        EXPECT_FALSE(d.count({cx + c.rx + 1, cy}) || d.count({cx, cy - c.ry - 1}));
    }
}

TEST_F(GraphicsTest, ArcRunsCounterClockwiseOnTheScreenFromStartToEnd) {
    const int cx = 50, cy = 50, r = 10;
    // From the rightmost point to the top: the upper right quarter only.
    gr_circle(cx, cy, r, r, 7, 0x05, cx + r, cy, cx, cy - r);
    for (auto [x, y] : dots_of(1)) EXPECT_TRUE(x >= cx && y <= cy) << x << "," << y;
    EXPECT_TRUE(plane_dot(1, cx + r, cy) && plane_dot(1, cx, cy - r));
    EXPECT_TRUE(plane_dot(1, cx + 7, cy - 7));

    // From the top to the rightmost point: the other three quarters.
    gr_cls();
    gr_circle(cx, cy, r, r, 7, 0x05, cx, cy - r, cx + r, cy);
    EXPECT_TRUE(plane_dot(1, cx - r, cy) && plane_dot(1, cx, cy + r) && plane_dot(1, cx + 7, cy + 7));
    EXPECT_FALSE(plane_dot(1, cx + 7, cy - 7));

    // Start and end at the same point: the whole circle, as flags 0 draws it.
    gr_cls();
    gr_circle(cx, cy, r, r, 7, 0x05, cx + r, cy, cx + r, cy);
    const Dots arc = dots_of(1);
    gr_cls();
    gr_circle(cx, cy, r, r, 7, 0);
    EXPECT_EQ(arc, dots_of(1));
}

TEST_F(GraphicsTest, FilledArcTilesItsSectorOnly) {
    const int cx = 100, cy = 100, r = 20;
    const u8 solid = 0xFF;
    // Left half: from the top round to the bottom.
    gr_circle(cx, cy, r, r, 7, 0x65, cx, cy - r, cx, cy + r, 1, &solid);
    EXPECT_TRUE(plane_dot(1, cx - 10, cy - 5));
    EXPECT_TRUE(plane_dot(1, cx - 10, cy + 5));
    EXPECT_FALSE(plane_dot(1, cx + 10, cy + 5));
    EXPECT_FALSE(plane_dot(1, cx - r - 1, cy));

    // A whole filled circle with a sparse tile: the tile's rows inside, the outline solid.
    gr_cls();
    const u8 sparse = 0x88;
    gr_circle(cx, cy, r, r, 7, 0x65, cx + r, cy, cx + r, cy, 1, &sparse);
    EXPECT_EQ(dot_art(1, cx - 4, cy, 9, 1), "#...#...#\n");  // x 96..104: bits 0 and 4
    EXPECT_TRUE(plane_dot(1, cx + r, cy) && plane_dot(1, cx, cy - r));
}

TEST_F(GraphicsTest, FloodFillStaysInsideItsBorderInModeTwo) {
    gr_line(10, 10, 20, 18, 7, 1, 0, 0);
    gr_line(30, 10, 40, 18, 7, 1, 0, 0);  // a second box that must stay empty
    gr_paint(15, 14, 7, 7);
    EXPECT_EQ(plane_count(1), 11 * 9 + 2 * 11 + 2 * 7);
    EXPECT_TRUE(plane_dot(1, 11, 11) && plane_dot(1, 19, 17));
    EXPECT_FALSE(plane_dot(1, 35, 14) || plane_dot(1, 9, 14));
    EXPECT_EQ(plane_count(0) + plane_count(2), 0);
    // Seeding on the border fills nothing.
    gr_paint(30, 10, 7, 7);
    EXPECT_FALSE(plane_dot(1, 35, 14));
}

TEST_F(GraphicsTest, FloodFillInModeThreeClearsEveryPlaneUpToTheBorderColour) {
    gr_screen(3, 0, 0, 1);
    gr_line(0, 0, 639, 399, 2, 2, 0, 0);    // the picture plane full everywhere
    gr_line(20, 20, 40, 40, 4, 2, 0, 0);    // grid dots inside
    gr_line(10, 10, 50, 50, 1, 1, 0, 0);    // the border, colour 1
    gr_paint(30, 30, 0, 1);
    for (int p = 0; p < PLANE_COUNT; ++p) EXPECT_FALSE(plane_dot(p, 30, 30)) << p;
    EXPECT_FALSE(plane_dot(1, 11, 11));
    EXPECT_EQ(gr_point(10, 30), 1);
    EXPECT_EQ(gr_point(9, 30), 2);  // outside the border untouched
    EXPECT_EQ(gr_point(51, 51), 2);
}

TEST_F(GraphicsTest, TilePaintFillsTheRegionWithTheTileRows) {
    gr_line(0, 0, 17, 5, 7, 1, 0, 0);
    const u8 tile[4] = {0xAA, 0x00, 0x55, 0x00};
    gr_paint_tile(5, 3, 4, tile, 7);
    EXPECT_EQ(dot_art(1, 0, 0, 18, 6),
              "##################\n"
              "#................#\n"
              "##.#.#.#.#.#.#.#.#\n"  // row 2 takes byte 2
              "#................#\n"
              "#.#.#.#.#.#.#.#.##\n"
              "##################\n");
}

TEST_F(GraphicsTest, GlyphBlitsNormalAndInverted) {
    struct Case {
        int code;
        int width, height;
    } cases[] = {{'A', 8, 16}, {0x95, 8, 16}, {0x131, 8, 8}, {0x2422, 16, 16}};
    for (const Case& c : cases) {
        for (int mode : {0, 1}) {
            gr_screen(2, 0, 1, 7);
            gr_line(0, 0, 39, 39, 7, 2, 0, 0);  // the glyph box is drawn opaque over this
            gr_put_char(8, 8, c.code, mode, 1, 0, 7);
            const u8* g = c.code < 0x100    ? glyph_8x16(static_cast<u8>(c.code))
                          : c.code < 0x200 ? glyph_8x8(static_cast<u8>(c.code))
                                           : glyph_16x16(static_cast<u16>(c.code));
            int set = 0;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const int bytes = c.width / 8;
                    const bool bit = g[y * bytes + x / 8] & (0x80 >> (x % 8));
                    set += bit;
                    ASSERT_EQ(plane_dot(1, 8 + x, 8 + y), bit != (mode == 1))
                        << std::hex << c.code << " mode " << mode << " at " << x << "," << y;
                }
            EXPECT_GT(set, 4) << std::hex << c.code;  // the font really has the glyph
            EXPECT_TRUE(plane_dot(1, 8 + c.width, 8) && plane_dot(1, 8, 8 + c.height));
        }
    }
}

TEST_F(GraphicsTest, RulingCharactersReachTheCellEdges) {
    // The horizontal line meets its neighbours and the vertical line runs the full height.
    const u8* horizontal = glyph_8x16(0x95);
    const u8* vertical = glyph_8x16(0x96);
    int full_rows = 0, rows_with_vertical = 0;
    for (int r = 0; r < 16; ++r) {
        full_rows += horizontal[r] == 0xFF;
        rows_with_vertical += vertical[r] != 0;
    }
    EXPECT_GE(full_rows, 1);
    EXPECT_EQ(rows_with_vertical, 16);
    for (u8 code = 0x8F; code <= 0x9F; ++code) {
        int dots = 0;
        for (int r = 0; r < 16; ++r) dots += glyph_8x16(code)[r] != 0;
        EXPECT_GT(dots, 0) << std::hex << int(code);
    }
}

TEST_F(GraphicsTest, ImageLayoutIsRowsOfPlanesMostSignificantBitLeft) {
    gr_screen(3, 0, 0, 1);
    gr_pset(100, 50, 1);  // plane 0, first dot
    gr_pset(109, 50, 2);  // plane 1, tenth dot
    gr_pset(101, 51, 4);  // plane 2, second row
    std::vector<u8> image(gr_image_size(100, 50, 109, 51));
    ASSERT_EQ(image.size(), 4u + 2 * 2 * 3);
    gr_get(100, 50, 109, 51, image.data(), image.size());
    const std::vector<u8> expected = {10, 0, 2, 0,                       // width, height
                                      0x80, 0x00, 0x00, 0x40, 0x00, 0x00,  // row 0: planes 0, 1, 2
                                      0x00, 0x00, 0x00, 0x00, 0x40, 0x00};
    EXPECT_EQ(image, expected);
}

TEST_F(GraphicsTest, ImageRoundTripAndShortBuffers) {
    gr_screen(3, 0, 0, 1);
    gr_circle(320, 200, 30, 20, 5, 0);
    gr_line(290, 180, 350, 220, 6, 0, 0, 0);
    std::vector<u8> image(gr_image_size(285, 175, 355, 225));
    gr_get(355, 225, 285, 175, image.data(), image.size());  // corners in any order
    const Machine before = machine();
    gr_cls();
    gr_put(285, 175, image.data(), image.size(), 0, 0, 0, 0);
    for (int p = 0; p < PLANE_COUNT; ++p)
        EXPECT_EQ(std::memcmp(before.gr.planes[p], machine().gr.planes[p], sizeof before.gr.planes[p]), 0);

    // A buffer too short for the image: only whole rows are written, nothing past the end.
    std::vector<u8> small(4 + 9 * 3 * 2 + 5, 0xEE);
    gr_get(285, 175, 355, 225, small.data(), small.size() - 5);
    EXPECT_EQ(small[3], 0);
    EXPECT_EQ(small[2], 51);
    for (std::size_t i = small.size() - 5; i < small.size(); ++i) EXPECT_EQ(small[i], 0xEE);
    gr_cls();
    gr_put(285, 175, small.data(), small.size() - 5, 0, 0, 0, 0);
    for (int y = 177; y < 226; ++y)
        for (int x = 280; x < 360; ++x) ASSERT_EQ(gr_point(x, y), 0) << x << "," << y;
}

TEST_F(GraphicsTest, ModeTwoImageCopiesOnePlaneWithColourSwitch) {
    gr_line(10, 10, 25, 12, 7, 0, 0, 0);  // plane 1
    std::vector<u8> image(gr_image_size(8, 8, 27, 14));
    gr_get(8, 8, 27, 14, image.data(), image.size());
    gr_screen(2, 0, 0, 7);
    gr_line(8, 8, 27, 14, 7, 2, 0, 0);  // plane 0 full: the image's clear dots clear it
    gr_put(8, 8, image.data(), image.size(), 0, 1, 0, 7);
    EXPECT_EQ(dot_art(0, 8, 8, 20, 7), dot_art(1, 8, 8, 20, 7));
}

TEST_F(GraphicsTest, ViewWindowClipsNothingAndPaintsOnlyWhatItIsAsked) {
    gr_view(18, 31, 620, 305, 255, 255);
    EXPECT_EQ(plane_count(1), 0);
    gr_line(0, 20, 639, 20, 7, 0, 0, 0);  // a ruler line outside the window stays visible
    EXPECT_EQ(plane_count(1), SCREEN_WIDTH);
    gr_view(10, 30, 13, 32, 255, 7);  // border only
    EXPECT_EQ(dot_art(1, 9, 29, 6, 5), "......\n.####.\n.#..#.\n.####.\n......\n");
    gr_view(10, 30, 13, 32, 7, 255);  // area only
    EXPECT_EQ(dot_art(1, 9, 29, 6, 5), "......\n.####.\n.####.\n.####.\n......\n");
}

TEST(SjisToJis, StandardConversion) {
    struct Case {
        u16 sjis, jis;
    } cases[] = {{0x8140, 0x2121}, {0x829F, 0x2421}, {0x82A0, 0x2422}, {0x889F, 0x3021},
                 {0x9FFC, 0x5E7E}, {0xE040, 0x5F21}, {0xEAA4, 0x7426}, {0x817E, 0x215F},
                 {0x8180, 0x2160}};
    for (const Case& c : cases) EXPECT_EQ(sjis_to_jis(c.sjis), c.jis) << std::hex << c.sjis;
}

}  // namespace
