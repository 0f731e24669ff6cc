// The function-graph command end to end: key scripts through the built program, checked by
// the saved picture text, the planes and the text screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "picture/picture_header.h"
#include "program_run.h"

namespace {

using program_run::load_plane;
using program_run::Plane;
using program_run::Session;
using program_run::utf8;

const std::string HEADER = PICTURE_HEADER;
const std::string END = PICTURE_END;
const std::string RECORD_START = "\\special{ip}%\n%VARNstart\n";
const std::string RECORD_END = "\\special{ip}%\n%VARNend\n";
const std::string SPLINE = "\\special{sp 0}%\n";
const std::string DASHED = "\\special{da 0.1 0.05}%\n";
const std::string POLYLINE = "\\special{fp}%\n";

std::string repeat(const std::string& keys, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += keys + " ";
    return out;
}

// The cursor to (220, 100), F, the area to (420, 300), the origin at its centre (320, 200).
// The unit points follow; "RET RET" takes them 20 dots away.
const std::string AREA_AND_ORIGIN =
    "j \"165\" RET \"-30\" RET f " + repeat("RIGHT", 9) + repeat("DOWN", 9) + "RET RET ";
const std::string FRAME = AREA_AND_ORIGIN + "RET RET ";
const std::string SAVE = "F1 \"SAMPLE\" RET F10";

// A formula typed, confirmed, no overlay, saved.
std::string one_graph(const std::string& formula) {
    return FRAME + "\"" + formula + "\" RET RET n " + SAVE;
}

std::string point(int x, int y) {
    return "\\special{pa " + std::to_string(x) + " " + std::to_string(y) + "}%\n";
}

// Points of columns first..last at one height, in picture units.
std::string row_of_points(int first_column, int last_column, int y) {
    std::string out;
    for (int c = first_column; c <= last_column; ++c) out += point(c * 10 - 380, y);
    return out;
}

std::string row_text(const std::vector<std::string>& rows, int n) {
    return n <= static_cast<int>(rows.size()) ? rows[n - 1] : std::string();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One piece of a graph record: its points and the line that ends it.
struct Piece {
    std::vector<std::pair<int, int>> points;
    std::string end;
};

// The pieces of every graph record in a saved file, in order.
std::vector<std::vector<Piece>> graph_records(const std::string& file) {
    std::vector<std::vector<Piece>> records;
    std::vector<Piece>* record = nullptr;
    Piece piece;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        if (end == std::string::npos) end = file.size();
        const std::string line = file.substr(start, end - start);
        start = end + 1;
        int x = 0, y = 0;
        if (line == "%VARNstart") {
            records.emplace_back();
            record = &records.back();
        } else if (line == "%VARNend") {
            record = nullptr;
        } else if (record && std::sscanf(line.c_str(), "\\special{pa %d %d}%%", &x, &y) == 2) {
            piece.points.emplace_back(x, y);
        } else if (record && line != "\\special{ip}%") {
            piece.end = line;
            record->push_back(piece);
            piece = Piece{};
        }
    }
    return records;
}

int exit_status(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// The box that holds every set dot of the plane within the rectangle, as "x1,y1-x2,y2".
std::string set_dots_box(const Plane& plane, int x1, int y1, int x2, int y2) {
    int left = x2 + 1, top = y2 + 1, right = x1 - 1, bottom = y1 - 1;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (plane.dot(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left) return "none";
    return std::to_string(left) + "," + std::to_string(top) + "-" + std::to_string(right) + "," +
           std::to_string(bottom);
}

int set_dots_in_row(const Plane& plane, int x1, int x2, int y) {
    int n = 0;
    for (int x = x1; x <= x2; ++x) n += plane.dot(x, y) ? 1 : 0;
    return n;
}

TEST(GraphCommand, ReturnAtOnceGivesTheSmallestAreaAndCentresTheOrigin) {
    Session s("area");
    // From (55, 70) to (100, 100), then F and Return at once.
    ASSERT_EQ(exit_status(s.run("j \"45\" RET \"-30\" RET f RET @text origin.txt @plane 2 grid.png "
                                "ESC @plane 2 after.png F10")),
              0);
    // The origin cursor at (110, 110), read against the editor's origin (55, 70).
    EXPECT_TRUE(contains(row_text(s.rows("origin.txt"), 1), "x=  55,y= -40 unit/dot"))
        << row_text(s.rows("origin.txt"), 1);
    EXPECT_TRUE(contains(s.file("origin.txt").value_or(""),
                         utf8(u8"ｸﾞﾗﾌ描画領域内に座標原点を指定して下さい。(Ret:決定/ESC:取消)")));
    const Plane grid = load_plane(s.dir() / "grid.png");
    ASSERT_TRUE(grid.loaded());
    EXPECT_EQ(set_dots_box(grid, 40, 40, 200, 200), "100,100-120,120");
    // ESC at the origin takes the outline away again.
    EXPECT_EQ(set_dots_box(load_plane(s.dir() / "after.png"), 40, 40, 200, 200), "none");
}

TEST(GraphCommand, AnAreaNotRightOfAndBelowTheCursorEndsTheCommand) {
    const std::string invalid = utf8(u8"描画領域の指定が無効です。");
    struct Case {
        const char* name;
        const char* ending;  // after the corner was moved up and left
        bool message;
    };
    const Case cases[] = {{"return", "RET @text ended.txt RET", true},
                          {"escape", "ESC @text ended.txt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.name);
        // Cursor at (200, 200); the corner starts at (220, 220) and goes to (180, 220).
        ASSERT_EQ(exit_status(s.run(std::string("j \"145\" RET \"-130\" RET f LEFT LEFT ") + c.ending +
                                    " @plane 0 overlay.png @text back.txt F10")),
                  0);
        EXPECT_EQ(contains(s.file("ended.txt").value_or(""), invalid), c.message);
        // The rubber band is gone (the editor's cursor lines at row and column 200 remain)
        // and the message window has given the legend back.
        const Plane overlay = load_plane(s.dir() / "overlay.png");
        EXPECT_EQ(set_dots_box(overlay, 170, 205, 195, 230), "none");
        EXPECT_TRUE(contains(s.file("back.txt").value_or(""), utf8(u8"L:線分")));
        EXPECT_EQ(s.file("veldor.$$$"), std::nullopt);
    }
}

// Every way out before a graph is confirmed: the marks go from the grid and overlay planes,
// nothing is written and the editor goes on.
TEST(GraphCommand, CancelledSteps) {
    struct Case {
        const char* name;
        std::string keys;
    };
    const Case cases[] = {
        {"origin", AREA_AND_ORIGIN.substr(0, AREA_AND_ORIGIN.size() - 4) + "ESC "},
        {"x_unit", AREA_AND_ORIGIN + "RIGHT ESC "},
        {"y_unit", AREA_AND_ORIGIN + "RET UP ESC "},
        {"empty_formula", FRAME + "ESC "},
        {"graph_cancelled", FRAME + "\"1\" RET ESC n "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.name);
        ASSERT_EQ(exit_status(s.run(c.keys + "@plane 0 overlay.png @plane 1 picture.png @plane 2 grid.png "
                                    "@text back.txt " + SAVE)),
                  0);
        EXPECT_EQ(s.file("SAMPLE.FIG").value_or("<missing>"), HEADER + END);
        // The editor's cursor stays at (220, 100); below and right of it the planes are empty.
        EXPECT_EQ(set_dots_box(load_plane(s.dir() / "overlay.png"), 221, 101, 500, 320), "none");
        EXPECT_EQ(set_dots_box(load_plane(s.dir() / "picture.png"), 16, 31, 639, 399), "none");
        EXPECT_EQ(set_dots_box(load_plane(s.dir() / "grid.png"), 16, 31, 639, 399), "none");
        EXPECT_TRUE(contains(s.file("back.txt").value_or(""), utf8(u8"L:線分")));
    }
}

// Records written in full, line for line, and what the scaler makes of them at 100 %.
TEST(GraphCommand, SavedRecords) {
    struct Case {
        const char* name;
        std::string keys;
        std::string picture;  // between the header and the closing line
    };
    // "1" at 20 dots per unit lies on row 180, Y = 1800 - 530.
    const std::string ONE = RECORD_START + row_of_points(220, 419, 1270) + SPLINE + RECORD_END;
    const std::string LINE = "\\special{pa 170 170}%\n\\special{pa 370 170}%\n\\special{fp}%\n";
    const Case cases[] = {
        {"constant", one_graph("1"), ONE},
        // x = -1 falls on column 300, x = 1 on column 340.
        {"domain", one_graph("1[-1,1]"),
         RECORD_START + row_of_points(220, 299, 1270) + DASHED + row_of_points(300, 339, 1270) +
             SPLINE + row_of_points(340, 419, 1270) + DASHED + RECORD_END},
        // The start line and 29 points are pending when the domain's start (column 249)
        // ends the first piece: that line is the 31st and flushes, and nothing is lost.
        // The line drawn before the graph stays before it, the one after follows it.
        {"flush_at_the_domain_start",
         "L RIGHT RET RET " + FRAME + "\"1[-3.55,9]\" RET RET n " +
             "j \"0\" RET \"0\" RET L RIGHT RET RET " + SAVE,
         LINE + RECORD_START + row_of_points(220, 248, 1270) + DASHED +
             row_of_points(249, 419, 1270) + SPLINE + RECORD_END + LINE},
        {"cancelled", FRAME + "\"1\" RET ESC n " + SAVE, ""},
        // The unit point taken 20 dots left of the origin gives the same scale.
        {"unit_point_mirrored", AREA_AND_ORIGIN + "LEFT LEFT RET RET \"1\" RET RET n " + SAVE, ONE},
        // On the origin's column ESC and Return wait until the point moves off.
        {"keys_ignored_on_the_origin",
         AREA_AND_ORIGIN + "LEFT ESC RET RIGHT RET DOWN RET ESC UP RET \"1\" RET RET n " + SAVE, ONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.name);
        ASSERT_EQ(exit_status(s.run(c.keys)), 0) << s.file("stderr.txt").value_or("");
        const std::string saved = s.file("SAMPLE.FIG").value_or("<missing>");
        EXPECT_EQ(saved, HEADER + c.picture + END);

        ASSERT_EQ(exit_status(s.run("", "-I=SAMPLE.FIG -O=SCALED.FIG -X100")), 0);
        EXPECT_EQ(s.file("SCALED.FIG").value_or("<missing>"), saved);
    }
}

// How a graph is cut into pieces and how each piece ends.
TEST(GraphCommand, PiecesOfAGraph) {
    struct Expected {
        int first_x, last_x;
        std::size_t points;
        std::string end;
    };
    struct Case {
        const char* formula;
        std::vector<Expected> pieces;
    };
    const std::string spline = "\\special{sp 0}%";
    const std::string polyline = "\\special{fp}%";
    const Case cases[] = {
        // x = -5 lies on the area's top edge, outside; no split at the origin.
        {"x", {{1830, 3810, 199, spline}}},
        {"0", {{1820, 3810, 200, spline}}},
        // Undefined left of the origin and at 0: one piece from the first column right of it.
        {"lnx", {{2830, 3810, 99, spline}}},
        // Out at the top for |x| <= 1 and at the bottom beyond 3.32: two pieces, not joined.
        {"6-x^2", {{2160, 2610, 46, spline}, {3030, 3480, 46, spline}}},
        // A piece of two points is a line; one point is a stroke one dot long about it.
        {"100x+2.5", {{2810, 2820, 2, polyline}}},
        {"100x", {{2815, 2825, 2, polyline}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Session s("pieces");
        ASSERT_EQ(exit_status(s.run(one_graph(c.formula))), 0);
        const auto records = graph_records(s.file("SAMPLE.FIG").value_or(""));
        ASSERT_EQ(records.size(), 1u);
        const std::vector<Piece>& pieces = records[0];
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_FALSE(pieces[i].points.empty());
            EXPECT_EQ(pieces[i].points.front().first, c.pieces[i].first_x);
            EXPECT_EQ(pieces[i].points.back().first, c.pieces[i].last_x);
            EXPECT_EQ(pieces[i].points.size(), c.pieces[i].points);
            EXPECT_EQ(pieces[i].end, c.pieces[i].end);
        }
    }
}

// A defined 0 is a point: "x" passes through the origin, "0" lies on the x axis.
TEST(GraphCommand, ZeroValuesArePoints) {
    Session s("zero");
    ASSERT_EQ(exit_status(s.run(FRAME + "\"x\" RET RET y \"0\" RET @plane 0 preview.png RET n "
                                "@plane 1 picture.png @plane 2 grid.png " + SAVE)),
              0);
    const auto records = graph_records(s.file("SAMPLE.FIG").value_or(""));
    ASSERT_EQ(records.size(), 2u);
    ASSERT_EQ(records[0].size(), 1u);
    const auto& x_points = records[0][0].points;
    EXPECT_NE(std::find(x_points.begin(), x_points.end(), std::make_pair(2820, 1470)), x_points.end());
    ASSERT_EQ(records[1].size(), 1u);
    for (const auto& p : records[1][0].points) EXPECT_EQ(p.second, 1470);

    const std::string axis = std::string(200, '#') + "\n";
    const std::string empty = std::string(200, '.') + "\n";
    const Plane preview = load_plane(s.dir() / "preview.png");
    EXPECT_EQ(preview.crop(220, 199, 419, 201), empty + axis + empty);
    const Plane picture = load_plane(s.dir() / "picture.png");
    EXPECT_EQ(picture.crop(220, 200, 419, 200), axis);
    EXPECT_TRUE(picture.dot(320, 200) && picture.dot(319, 201) && picture.dot(321, 199));
    // The frame and the axes are gone from the grid plane when the command has ended.
    EXPECT_EQ(set_dots_box(load_plane(s.dir() / "grid.png"), 100, 80, 500, 320), "none");
}

// The thick pen prints a graph two dots wide, at and below its points' rows: so the preview
// and the picture plane show it.
TEST(GraphCommand, ThickPenGraphIsTwoDotsWide) {
    Session s("thick");
    ASSERT_EQ(exit_status(s.run("F4 DOWN RET " + FRAME + "\"0\" RET @plane 0 preview.png RET n "
                                "@plane 1 picture.png " + SAVE)),
              0);
    const std::string line = std::string(200, '#') + "\n";
    const std::string empty = std::string(200, '.') + "\n";
    for (const char* name : {"preview.png", "picture.png"}) {
        SCOPED_TRACE(name);
        const Plane plane = load_plane(s.dir() / name);
        ASSERT_TRUE(plane.loaded());
        EXPECT_EQ(plane.crop(220, 198, 419, 202), empty + empty + line + line + empty);
    }
}

// Inside the domain the screen joins the points of a piece, as the print does; a gap stays a gap.
TEST(GraphCommand, ScreenJoinsThePointsOfAPiece) {
    Session s("joined");
    ASSERT_EQ(exit_status(s.run(FRAME + "\"100x+2.5\" RET RET y \"6-x^2\" RET RET n @plane 1 picture.png " +
                                SAVE)),
              0);
    const Plane picture = load_plane(s.dir() / "picture.png");
    ASSERT_TRUE(picture.loaded());
    // The two points of "100x+2.5", (319, 250) and (320, 150): every row between is inked.
    int rows_inked = 0;
    for (int y = 150; y <= 250; ++y) rows_inked += set_dots_in_row(picture, 319, 320, y) > 0 ? 1 : 0;
    EXPECT_EQ(rows_inked, 101);
    // "6-x^2" leaves the area at the top between columns 300 and 340 and has no ink there,
    // apart from the first graph's two columns.
    EXPECT_EQ(set_dots_box(picture, 300, 101, 318, 299), "none");
    EXPECT_EQ(set_dots_box(picture, 321, 101, 340, 299), "none");
    // Its left piece runs from (254, 297) up to (299, 102) without a break in any row.
    EXPECT_EQ(set_dots_box(picture, 254, 101, 299, 299), "254,102-299,297");
    rows_inked = 0;
    for (int y = 102; y <= 297; ++y) rows_inked += set_dots_in_row(picture, 254, 299, y) > 0 ? 1 : 0;
    EXPECT_EQ(rows_inked, 297 - 102 + 1);
}

TEST(GraphCommand, PreviewIsDottedOutsideTheDomain) {
    Session s("dotted");
    ASSERT_EQ(exit_status(s.run(FRAME + "\"1[-1,1]\" RET @plane 0 preview.png @text info.txt ESC n F10")), 0);
    const Plane preview = load_plane(s.dir() / "preview.png");
    ASSERT_TRUE(preview.loaded());
    // Every third column left and right of the domain, every column inside it.
    EXPECT_EQ(set_dots_in_row(preview, 220, 297, 180), 26);
    EXPECT_EQ(set_dots_in_row(preview, 303, 337, 180), 35);
    EXPECT_EQ(set_dots_in_row(preview, 342, 419, 180), 26);
    // The domain's ends as dashed lines over the area's height, rows 100 to 300.
    for (int column : {300, 340}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(set_dots_box(preview, column - 5, 90, column + 5, 99), "none");
        EXPECT_EQ(set_dots_box(preview, column - 5, 301, column + 5, 310), "none");
        EXPECT_GT(set_dots_in_row(preview, column, column, 100) + set_dots_in_row(preview, column, column, 101), 0);
        int dots = 0;
        for (int y = 100; y <= 300; ++y) dots += set_dots_in_row(preview, column - 5, column + 5, y);
        EXPECT_GT(dots, 80);   // dashed: about half of the 201 rows
        EXPECT_LT(dots, 120);
    }
    EXPECT_TRUE(contains(row_text(s.rows("info.txt"), 1), utf8(u8"関数の式 : 1   変域 [-1,1]")));
}

// P takes the unit point as pi: 60 dots stand for pi and the domain is typed in units of pi.
TEST(GraphCommand, PiUnits) {
    Session s("pi");
    ASSERT_EQ(exit_status(s.run(AREA_AND_ORIGIN + "RIGHT RIGHT p RET \"x[0,1]\" RET @text info.txt "
                                "RET n " + SAVE)),
              0);
    EXPECT_EQ(row_text(s.rows("info.txt"), 1), utf8(u8"   関数の式 : x   変域 [0π,1π]"));
    const auto records = graph_records(s.file("SAMPLE.FIG").value_or(""));
    ASSERT_EQ(records.size(), 1u);
    // x = 3.14 falls on column 380 at 60 / 3.141592 dots per unit: the solid piece ends
    // with column 379, the dashed ones end before column 320 and at the right edge.
    ASSERT_EQ(records[0].size(), 3u);
    EXPECT_EQ(records[0][0].end, "\\special{da 0.1 0.05}%");
    EXPECT_EQ(records[0][0].points.back().first, 2810);
    EXPECT_EQ(records[0][1].points.front().first, 2820);
    EXPECT_EQ(records[0][1].points.back().first, 3410);
    EXPECT_EQ(records[0][1].end, "\\special{sp 0}%");
    EXPECT_EQ(records[0][2].points.front().first, 3420);
    EXPECT_EQ(records[0][2].end, "\\special{da 0.1 0.05}%");
    // y = -x at one radian per 60 / pi dots across, 20 dots per unit up: the point at
    // column 380 (x = 3.14159...) lies 62.83 dots above the origin, on row 137.17.
    EXPECT_EQ(records[0][2].points.front().second, 1371 - 530);
}

// Z Z Z W leaves the scale at 1.25 squared, and an overlaid graph starts at that scale.
TEST(GraphCommand, ZoomCarriesOverToAnOverlaidGraph) {
    Session s("zoom");
    ASSERT_EQ(exit_status(s.run(FRAME + "\"1\" RET z z z w RET y \"2\" RET RET n " + SAVE)), 0);
    const auto records = graph_records(s.file("SAMPLE.FIG").value_or(""));
    ASSERT_EQ(records.size(), 2u);
    // 31.25 dots per unit: "1" on row 168.75, "2" on row 137.5.
    for (std::size_t r = 0; r < 2; ++r) {
        ASSERT_EQ(records[r].size(), 1u);
        EXPECT_EQ(records[r][0].points.size(), 200u);
        for (const auto& p : records[r][0].points) EXPECT_EQ(p.second, r == 0 ? 1157 : 845);
    }
}

// The axis keys zoom one axis each, I takes a new formula in the same frame.
TEST(GraphCommand, RedrawKeys) {
    struct Case {
        const char* name;
        const char* keys;     // after the formula "1[0,1]"
        int y;                // of every point
        int domain_end_x;     // the last point of the solid piece
    };
    const Case cases[] = {
        {"unzoomed", "RET", 1270, 3010},       // 20 dots per unit both ways: x = 1 at column 340
        {"up", "UP RET", 1220, 3010},          // 25 dots per unit upwards: "1" on row 175
        {"down", "DOWN RET", 1310, 3010},      // 16: row 184
        {"right", "RIGHT RET", 1270, 3060},    // 25 across: x = 1 at column 345
        {"left", "LEFT RET", 1270, 2970},      // 16 across: x = 1 at column 336
        {"input_again", "i \"2[0,1]\" RET RET", 1070, 3010},  // "2" on row 160
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.name);
        ASSERT_EQ(exit_status(s.run(FRAME + "\"1[0,1]\" RET " + c.keys + " n " + SAVE)), 0);
        const auto records = graph_records(s.file("SAMPLE.FIG").value_or(""));
        ASSERT_EQ(records.size(), 1u);
        ASSERT_EQ(records[0].size(), 3u);
        for (const Piece& piece : records[0])
            for (const auto& p : piece.points) EXPECT_EQ(p.second, c.y);
        EXPECT_EQ(records[0][1].points.front().first, 2820);  // x = 0 on the origin's column
        EXPECT_EQ(records[0][1].points.back().first, c.domain_end_x);
    }
}

// A domain end beyond the 16-bit range of columns is not drawn at all, not wrapped onto
// the screen: 3280.8 units at 20 dots per unit is column 65936, which wraps to 400.
TEST(GraphCommand, FarDomainEndIsNotDrawn) {
    Session s("far");
    ASSERT_EQ(exit_status(s.run(FRAME + "\"1[-1,3280.8]\" RET @plane 0 preview.png ESC n F10")), 0);
    const Plane preview = load_plane(s.dir() / "preview.png");
    ASSERT_TRUE(preview.loaded());
    EXPECT_EQ(set_dots_box(preview, 395, 100, 405, 175), "none");
    EXPECT_NE(set_dots_box(preview, 295, 100, 305, 175), "none");  // the near end is drawn
}

TEST(GraphCommand, MalformedFormulaBringsTheHelpBack) {
    Session s("malformed");
    ASSERT_EQ(exit_status(s.run(FRAME + "\"x)\" RET @text bad.txt RET @text help.txt \"1\" RET RET n " +
                                SAVE)),
              0);
    EXPECT_TRUE(contains(s.file("bad.txt").value_or(""), utf8(u8"│式の形が不正です。│")))
        << s.file("bad.txt").value_or("");
    const std::string help = s.file("help.txt").value_or("");
    EXPECT_TRUE(contains(help, " Usage ") && contains(help, utf8(u8"<演算記号>"))) << help;
    const auto records = graph_records(s.file("SAMPLE.FIG").value_or(""));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].size(), 1u);
}

// On the enlarged screen every prompt is on row 25.
TEST(GraphCommand, WideScreenPromptsOnRow25) {
    Session s("wide");
    ASSERT_EQ(exit_status(s.run("j \"165\" RET \"-30\" RET f @text 1.txt " + repeat("RIGHT", 9) +
                                    repeat("DOWN", 9) + "RET @text 2.txt RET @text 3.txt RET "
                                    "@text 4.txt RET \"1\" RET @text 5.txt ESC n F10",
                                "-W")),
              0);
    // The prompts begin with a blank and are written from column 3.
    const char8_t* prompts[] = {
        u8"   ｸﾞﾗﾌ描画領域の右下頂点を指定して下さい。(Ret:決定/ESC:取消)",
        u8"   ｸﾞﾗﾌ描画領域内に座標原点を指定して下さい。(Ret:決定/ESC:取消)",
        u8"   (1,0)または(π,0)の位置を指定して下さい。(Ret:(1,0)/P:(π,0)/ESC:取消)",
        u8"   (0,1)の位置を指定して下さい。(ESC:取消)",
        u8"  よろしいですか?(Ret:確定 ESC:取消 Z/W/ｶｰｿﾙ/I/HELP)",
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        const auto rows = s.rows(std::to_string(i + 1) + ".txt");
        EXPECT_EQ(row_text(rows, 25), utf8(prompts[i]));
        // No window of the command's own over the legend rows.
        EXPECT_FALSE(contains(row_text(rows, 22), utf8(prompts[i]).substr(3)));
    }
}

}  // namespace
