// The angle written for an elliptic arc's end: the drivers and the reader turn it back into
// the point (rx cos a, ry sin a), which must lie on the ray the user chose.
#include <gtest/gtest.h>

#include <cmath>

#include "shapes/ellipse_command.h"

namespace {

TEST(EllipseAngle, PointOfTheAngleLiesOnTheChosenRay) {
    struct Case {
        int rx, ry, dx, dy;  // semi-axes; the chosen dot relative to the centre (y down)
    };
    const Case cases[] = {
        {80, 40, 80, 40},    {80, 40, -80, -40}, {100, 30, 80, 20},  {100, 30, -80, -30},
        {30, 100, 7, 90},    {30, 100, -29, 3},  {250, 150, 250, 150}, {300, 20, -1, 200},
        {1, 300, 1, -1},     {600, 180, -599, 179}, {80, 40, 0, 55},  {80, 40, 0, -55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rx << "x" << c.ry << " at " << c.dx << "," << c.dy);
        const double a = ellipse_angle(0, 0, c.rx, c.ry, c.dx, c.dy);
        const double px = c.rx * std::cos(a), py = c.ry * std::sin(a);
        const double length = std::hypot(c.dx, c.dy);
        // Distance of the point from the ray's line, and its side of the centre.
        EXPECT_NEAR((px * c.dy - py * c.dx) / length, 0.0, 1e-6);
        EXPECT_GT(px * c.dx + py * c.dy, 0.0);
        EXPECT_EQ(a > 0, c.dy > 0);  // below the centre positive, above negative
        EXPECT_LE(std::fabs(a), M_PI);
    }
}

TEST(EllipseAngle, AxisAndDegenerateDots) {
    struct Case {
        int rx, ry, dx, dy;
        double angle;
    };
    const Case cases[] = {
        {80, 40, 50, 0, 0.0},      // right on the axis: 0, not a negative zero
        {80, 40, -50, 0, -M_PI},   // left on the axis counts as above
        {80, 40, 0, 0, 0.0},       // the centre itself
        {0, 40, 10, 10, 0.0},      // a flat ellipse has no angles
        {80, 0, 10, 10, 0.0},
    };
    for (const Case& c : cases) {
        const double a = ellipse_angle(100, 100, c.rx, c.ry, 100 + c.dx, 100 + c.dy);
        EXPECT_DOUBLE_EQ(a, c.angle) << c.dx << "," << c.dy;
        EXPECT_FALSE(std::signbit(a) && a == 0.0) << c.dx << "," << c.dy;
    }
}

}  // namespace
