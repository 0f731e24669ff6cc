/*
 * Checks the numeric side of graph drawing: turning a frame and zoom into dots per unit, a formula
 * value into a screen row, and a double into a 16-bit integer. The sampling test builds its scale
 * with graph_scale first, so a wrong scale shows up there too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graph/graph_sampling.h"

namespace {

// Area (220, 100) - (420, 300), origin (320, 200), unit points 20 dots away.
GraphFrame frame() {
    // Screen y grows downward, so the unit point at y 180 lies above the origin at 200.
    GraphFrame f;
    f.cx = 220;
    f.cy = 100;
    f.qx = 420;
    f.qy = 300;
    f.sx = 320;
    f.sy = 200;
    f.ux = 340;
    f.uy = 180;
    return f;
}

// The unit is the distance without its sign, so mirrored points give 20 as well. In pi mode the 60
// dots from 320 to 380 are divided by 3.141592, not by a longer pi. A zoom step is a factor of
// 1.25: 20 * 1.25 * 1.25 = 31.25, and one step out gives 20 / 1.25 = 16.
TEST(GraphScale, UnitsFromTheUnitPointsAndTheZoom) {
    struct Case {
        const char* name;
        int ux, uy, pi_mode, zoom_x, zoom_y;
        double x_unit, y_unit;
    };
    const Case cases[] = {
        {"plain", 340, 180, 0, 0, 0, 20, 20},
        {"points mirrored", 300, 220, 0, 0, 0, 20, 20},
        {"pi", 380, 180, 1, 0, 0, 60 / 3.141592, 20},
        {"zoomed in twice", 340, 180, 0, 2, 2, 31.25, 31.25},
        {"out on x, in on y", 340, 180, 0, -1, 1, 16, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphFrame f = frame();
        f.ux = static_cast<i16>(c.ux);
        f.uy = static_cast<i16>(c.uy);
        const GraphScale s = graph_scale(f, c.pi_mode, c.zoom_x, c.zoom_y);
        EXPECT_DOUBLE_EQ(s.x_unit, c.x_unit);
        EXPECT_DOUBLE_EQ(s.y_unit, c.y_unit);
    }
}

// A value v lands on row 200 - 20 * v: 4.5 gives 110, while 5 gives 100, which is the edge itself
// and is refused. For 0.123 it is 197.54, hence row 197 and 1975 tenths.
TEST(GraphSample, PointsAreDefinedSamplesStrictlyInsideTheArea) {
    struct Case {
        const char* formula;
        double x;
        bool point;
        int row, y10;
    };
    const Case cases[] = {
        {"0", 0, true, 200, 2000},       // a defined 0 is a point
        {"x", 0, true, 200, 2000},
        {"1", 3, true, 180, 1800},
        {"1/x", 0, false, 0, 0},         // undefined, though its value is 0
        {"lnx", -1, false, 0, 0},
        {"5", 0, false, 0, 0},           // on the area's top edge
        {"-5", 0, false, 0, 0},          // on its bottom edge
        {"4.5", 0, true, 110, 1100},
        {"0.123", 0, true, 197, 1975},   // rows and tenths truncated toward zero
    };
    const GraphFrame f = frame();
    const GraphScale s = graph_scale(f, 0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const GraphSample sample = sample_graph(c.formula, c.x, f, s);
        EXPECT_EQ(sample.point, c.point);
        if (!c.point) continue;
        EXPECT_EQ(sample.row, c.row);
        EXPECT_EQ(sample.y10, c.y10);
    }
}

// The fraction goes before the range is judged, so 32767.9 is kept and 32768.0 is not. 65936 would
// wrap to 400, a plausible screen coordinate, so it must be refused.
TEST(Truncate16, KeepsTheSixteenBitRangeAndNothingElse) {
    struct Case {
        double value;
        bool kept;
        int result;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {12.9, true, 12},        {-12.9, true, -12},      {32767.9, true, 32767},
        {-32768.9, true, -32768}, {32768.0, false, 0},    {-32769.0, false, 0},
        {65936.0, false, 0},     {inf, false, 0},         {-inf, false, 0},
        {std::nan(""), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        int out = 0;
        EXPECT_EQ(truncate_16(c.value, out), c.kept);
        if (c.kept) {
            EXPECT_EQ(out, c.result);
        }
    }
}

}  // namespace
