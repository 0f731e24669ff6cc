// What the editor draws on its planes: the cursor on the overlay, the rulers and the grid on
// the grid plane, in both sizes of the drawing area. Read from @plane images of a run.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "program_run.h"

namespace {

using program_run::dots_in;
using program_run::load_dots_fixture;
using program_run::load_plane;
using program_run::Plane;
using program_run::Session;
using program_run::utf8;

Plane plane_after(const Session& s, const std::string& image) {
    Plane p = load_plane(s.dir() / image);
    EXPECT_TRUE(p.loaded()) << image << " was not written";
    return p;
}

TEST(EditorPlanes, CursorAtStartUp) {
    Session s("cursor");
    s.run("@plane 0 overlay.png");
    Plane p = plane_after(s, "overlay.png");
    ASSERT_TRUE(p.loaded());
    EXPECT_EQ(p.crop(48, 55, 71, 74), load_dots_fixture("cursor_crop.txt"));

    // Outside the crop only the two dotted lines: (17 + 4k, 70) and (55, 30 + 4k) above 316.
    std::set<std::pair<int, int>> expected;
    for (int x = 17; x < 630; x += 4) expected.insert({x, 70});
    for (int y = 30; y < 316; y += 4) expected.insert({55, y});
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (x >= 48 && x <= 71 && y >= 55 && y <= 74) continue;
            ASSERT_EQ(p.dot(x, y), expected.count({x, y}) == 1) << "dot " << x << ", " << y;
        }
}

TEST(EditorPlanes, CursorMoveLeavesNoTrace) {
    Session s("cursor_moved");
    s.run("@plane 0 before.png RIGHT DOWN LEFT UP @plane 0 after.png S-RIGHT S-LEFT "
          "@plane 0 fine.png");
    Plane before = plane_after(s, "before.png");
    Plane after = plane_after(s, "after.png");
    Plane fine = plane_after(s, "fine.png");
    ASSERT_TRUE(before.loaded() && after.loaded() && fine.loaded());
    EXPECT_EQ(after.rgb, before.rgb);
    EXPECT_EQ(fine.rgb, before.rgb);
}

TEST(EditorPlanes, RulerCorner) {
    Session s("rulers");
    s.run("@plane 2 grid.png");
    Plane p = plane_after(s, "grid.png");
    ASSERT_TRUE(p.loaded());
    EXPECT_EQ(p.crop(0, 16, 47, 40), load_dots_fixture("ruler_corner.txt"));
    // The bands end at x 630 and y 315; nothing of them lies in the drawing area.
    EXPECT_TRUE(p.dot(630, 20));
    EXPECT_FALSE(p.dot(631, 20));
    EXPECT_TRUE(p.dot(7, 315));
    EXPECT_FALSE(p.dot(7, 316));
    EXPECT_EQ(dots_in(p, 16, 31, 639, 399), 0);
}

// The top ruler shows the last digit of each centimetre: the cells of 1 and 11 look alike,
// those of 1 and 2 do not; the left ruler's 7 appears only with the enlarged area.
TEST(EditorPlanes, RulerDigits) {
    Session s("digits");
    s.run("@plane 2 normal.png F3 DOWN RET @plane 2 wide.png");
    Plane normal = plane_after(s, "normal.png");
    Plane wide = plane_after(s, "wide.png");
    ASSERT_TRUE(normal.loaded() && wide.loaded());
    auto top_cell = [&](int i) { return normal.crop(50 + 40 * i, 22, 57 + 40 * i, 29); };
    auto left_cell = [](const Plane& p, int y) { return p.crop(6, y, 13, y + 7); };
    EXPECT_EQ(top_cell(1), top_cell(11));
    EXPECT_EQ(top_cell(4), top_cell(14));
    EXPECT_NE(top_cell(1), top_cell(2));
    EXPECT_NE(left_cell(normal, 60 + 40), left_cell(normal, 60 + 80));
    EXPECT_NE(left_cell(wide, 340), left_cell(normal, 340));
    EXPECT_EQ(left_cell(wide, 100), left_cell(normal, 100));
}

struct GridCase {
    const char* name;
    const char* keys;
    int pitch;
    int bottom;  // rulers and grid end here
};

// Every set dot of the drawing area lies on a grid line, and every grid line is dotted.
void expect_grid(const Plane& p, const GridCase& c) {
    auto on_row = [&](int y) { return y < c.bottom && (y - 30) % c.pitch == 0; };
    auto on_column = [&](int x) { return x < 630 && (x - 15) % c.pitch == 0; };
    for (int y = 31; y < 400; ++y)
        for (int x = 16; x < 640; ++x)
            if (p.dot(x, y) && !on_row(y) && !(on_column(x) && y <= c.bottom))
                FAIL() << "stray dot " << x << ", " << y;
    for (int y = 30 + c.pitch; y < c.bottom; y += c.pitch) {
        int n = dots_in(p, 16, y, 629, y);
        EXPECT_GT(n, 250) << "row " << y;
        EXPECT_LT(n, 400) << "row " << y;
    }
    for (int x = 15 + c.pitch; x < 630; x += c.pitch) {
        int n = dots_in(p, x, 31, x, c.bottom);
        EXPECT_GT(n, (c.bottom - 31) / 3) << "column " << x;
        EXPECT_LT(n, (c.bottom - 31) * 2 / 3) << "column " << x;
    }
}

TEST(EditorPlanes, GridLines) {
    const GridCase cases[] = {
        {"grid_10mm", "F6 DOWN DOWN DOWN RET", 40, 315},
        {"grid_2mm", "F6 DOWN RET", 8, 315},
        // Enlarging removes the grid; 5 mm afterwards reaches down to y 370.
        {"grid_wide_5mm", "F6 DOWN RET F3 DOWN RET F6 DOWN DOWN RET", 20, 375},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.name);
        s.run(std::string(c.keys) + " @plane 2 grid.png");
        Plane p = plane_after(s, "grid.png");
        ASSERT_TRUE(p.loaded());
        expect_grid(p, c);
    }
}

TEST(EditorPlanes, GridGoneWithEnlargingAndWithNone) {
    const char* scripts[] = {
        "F6 DOWN DOWN RET F3 DOWN RET",
        "F6 DOWN DOWN RET F6 RET",
    };
    for (const char* keys : scripts) {
        SCOPED_TRACE(keys);
        Session s("grid_gone");
        s.run(std::string(keys) + " @plane 2 grid.png");
        Plane p = plane_after(s, "grid.png");
        ASSERT_TRUE(p.loaded());
        EXPECT_EQ(dots_in(p, 16, 31, 639, 399), 0);
    }
}

TEST(EditorPlanes, EnlargedArea) {
    Session s("enlarged");
    s.run("F3 DOWN RET @plane 0 wide0.png @plane 2 wide2.png @text wide.txt "
          "F3 RET @plane 0 back0.png @plane 2 back2.png @text back.txt");
    Plane wide0 = plane_after(s, "wide0.png"), wide2 = plane_after(s, "wide2.png");
    Plane back0 = plane_after(s, "back0.png"), back2 = plane_after(s, "back2.png");
    ASSERT_TRUE(wide0.loaded() && wide2.loaded() && back0.loaded() && back2.loaded());
    // The left band and the cursor's vertical line reach further down.
    EXPECT_TRUE(wide2.dot(7, 375));
    EXPECT_FALSE(wide2.dot(7, 376));
    EXPECT_TRUE(wide0.dot(55, 370));
    EXPECT_FALSE(wide0.dot(55, 374));  // the line stops above y 371
    EXPECT_FALSE(back2.dot(7, 340));
    EXPECT_FALSE(back0.dot(55, 318));
    EXPECT_TRUE(back0.dot(55, 314));
    // The legend is not written over the enlarged area; it returns with the normal size.
    EXPECT_EQ(s.file("wide.txt").value_or("").find(utf8(u8"L:線分")), std::string::npos);
    EXPECT_NE(s.file("back.txt").value_or("").find(utf8(u8"L:線分")), std::string::npos);
}

// Started with -W the session looks as after enlarging with f.3.
TEST(EditorPlanes, StartedEnlarged) {
    Session option("started_wide"), menu("enlarged_by_menu");
    option.run("@plane 2 grid.png @plane 0 overlay.png @text screen.txt", "-W");
    menu.run("F3 DOWN RET @plane 2 grid.png @plane 0 overlay.png");
    Plane grid = plane_after(option, "grid.png"), overlay = plane_after(option, "overlay.png");
    ASSERT_TRUE(grid.loaded() && overlay.loaded());
    EXPECT_EQ(grid.rgb, plane_after(menu, "grid.png").rgb);
    EXPECT_EQ(overlay.rgb, plane_after(menu, "overlay.png").rgb);
    EXPECT_TRUE(grid.dot(7, 375));
    EXPECT_EQ(option.file("screen.txt").value_or("").find(utf8(u8"L:線分")), std::string::npos);
}

TEST(EditorPlanes, ClearAllEmptiesThePicture) {
    Session s("clear_planes");
    s.run("F6 DOWN DOWN DOWN RET L RIGHT RIGHT RET RET @plane 1 drawn.png RIGHT F9 y "
          "@plane 0 p0.png @plane 1 p1.png @plane 2 p2.png @text cleared.txt");
    Plane drawn = plane_after(s, "drawn.png");
    Plane p0 = plane_after(s, "p0.png"), p1 = plane_after(s, "p1.png"), p2 = plane_after(s, "p2.png");
    ASSERT_TRUE(drawn.loaded() && p0.loaded() && p1.loaded() && p2.loaded());
    EXPECT_GT(dots_in(drawn, 55, 70, 95, 70), 30);
    EXPECT_EQ(dots_in(p1, 0, 0, 639, 399), 0);
    EXPECT_EQ(dots_in(p2, 16, 31, 639, 399), 0);  // grid gone, rulers stay
    EXPECT_TRUE(p2.dot(7, 100));
    EXPECT_TRUE(p0.dot(55, 70));  // the cursor back at the origin
    EXPECT_FALSE(p0.dot(120, 62));  // the marker of the cursor left at (115, 70)
    EXPECT_NE(s.rows("cleared.txt").at(0).find("x=   0,y=   0"), std::string::npos);
}

}  // namespace
