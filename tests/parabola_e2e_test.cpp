// The parabola command through the built program: the saved records, byte for byte, and the
// dots it leaves on the picture plane.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "shape_script.h"

namespace {

using program_run::Session;
using namespace shape_script;

// From the vertex (100, 100) to (110, 120): a = 0.2, points at x = 90 ... 110.
const std::string DOWNWARD_POINTS =
    "\\special{pa 520 670}%\n\\special{pa 570 520}%\n\\special{pa 620 470}%\n"
    "\\special{pa 670 520}%\n\\special{pa 720 670}%\n";
const std::string SOLID_END = "\\special{fp}%\n%VARNend\n";
const std::string DOWNWARD = "%VARNstart\n" + DOWNWARD_POINTS + SOLID_END;
// A line two steps right from the vertex, to show where the cursor stayed.
const std::string LINE_KEYS = "L RIGHT RIGHT RET RET ";
const std::string LINE_FROM_VERTEX =
    "\\special{pa 620 470}%\n\\special{pa 1020 470}%\n\\special{fp}%\n";

struct Case {
    const char* name;
    std::string keys;  // after the cursor stands on the vertex (100, 100)
    std::string body;  // the records between the header and the end
};

TEST(ParabolaCommand, SavedRecords) {
    const Case cases[] = {
        {"down_right", "W " + move_by(10, 20) + "RET RET", DOWNWARD},
        // a = -20 / 144, a half width of no whole steps: both ends (x = 88, 112) and the
        // points 5 dots apart out from the vertex (x = 90 ... 110), so the print keeps the
        // vertex and reaches the end point
        {"up_right_ends_and_vertex", "W " + move_by(12, -20) + "RET RET",
         "%VARNstart\n\\special{pa 500 270}%\n\\special{pa 520 331}%\n\\special{pa 570 435}%\n"
         "\\special{pa 620 470}%\n\\special{pa 670 435}%\n\\special{pa 720 331}%\n"
         "\\special{pa 740 270}%\n" + SOLID_END},
        {"end_left_is_mirrored", "W " + move_by(-10, 20) + "RET RET", DOWNWARD},
        {"dashed", "F5 DOWN RET W " + move_by(10, 20) + "RET RET",
         "%VARNstart\n" + DOWNWARD_POINTS + "\\special{da 0.05}%\n%VARNend\n"},
        {"thick_pen_same_record", "F4 DOWN RET W " + move_by(10, 20) + "RET RET",
         "\\special{pn 20}%\n" + DOWNWARD},
        {"cursor_stays_on_vertex", "W " + move_by(10, 20) + "RET RET " + LINE_KEYS,
         DOWNWARD + LINE_FROM_VERTEX},
        {"esc_at_question", "W " + move_by(10, 20) + "RET ESC " + LINE_KEYS, LINE_FROM_VERTEX},
        {"esc_while_placing", "W " + move_by(10, 20) + "ESC " + LINE_KEYS, LINE_FROM_VERTEX},
        // no question is asked: the line keys that follow draw a line at once
        {"end_below_vertex", "W DOWN RET " + LINE_KEYS, LINE_FROM_VERTEX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(
            expect_saved(std::string("parabola-") + c.name, jump_to(100, 100) + c.keys, c.body));
    }
}

// Vertex (100, 200), end point (300, 250): a = 50 / 40000 over 81 points from x = -100, more
// than the pending lines hold, so they reach the file through flushes in their order.
TEST(ParabolaCommand, WideCurvePassesThroughFlushes) {
    Session s("parabola-wide");
    ASSERT_EQ(s.run(jump_to(100, 200) + "W " + move_by(200, 50) + "RET RET" + SAVE), 0);
    const std::string file = s.file("SAMPLE.FIG").value_or("");
    ASSERT_EQ(file.substr(0, HEADER.size() + 11), HEADER + "%VARNstart\n");
    std::string expected;
    for (int x = -100; x <= 300; x += 5) {
        // y - 200 = (x - 100)^2 / 800, in tenths of a dot: (x - 100)^2 / 80, truncated
        const int y10 = 2000 + (x - 100) * (x - 100) / 80;
        expected += "\\special{pa " + std::to_string(x * 10 - 380) + " " +
                    std::to_string(y10 - 530) + "}%\n";
    }
    EXPECT_EQ(file, HEADER + "%VARNstart\n" + expected + SOLID_END + END);
    EXPECT_NE(file.find("\\special{pa -1380 1970}%\n"), std::string::npos);
    EXPECT_NE(file.find("\\special{pa 2620 1970}%\n"), std::string::npos);
    EXPECT_TRUE(scaler_accepts(s, "SAMPLE.FIG"));
}

// The thick pen doubles every dot one row up and one column right; the curve is flat at the
// vertex, so the row above it is empty with the normal pen, and steep at its ends, where the
// column right of an end dot is empty with the normal pen.
TEST(ParabolaCommand, ThickPenDoublesDotsUpwards) {
    struct PenCase {
        const char* pen_keys;
        bool above_vertex;
    };
    for (const PenCase& c : {PenCase{"", false}, PenCase{"F4 DOWN RET ", true}}) {
        SCOPED_TRACE(c.pen_keys);
        const program_run::Plane picture = picture_plane_after(
            "parabola-pen", jump_to(100, 100) + c.pen_keys + "W " + move_by(10, 20) + "RET RET ");
        ASSERT_TRUE(picture.loaded());
        EXPECT_TRUE(picture.dot(100, 100));
        EXPECT_TRUE(picture.dot(110, 120));
        EXPECT_TRUE(picture.dot(90, 120));
        EXPECT_EQ(picture.dot(100, 99), c.above_vertex);
        EXPECT_FALSE(picture.dot(100, 101));
        EXPECT_EQ(picture.dot(111, 120), c.above_vertex);
    }
}

}  // namespace
