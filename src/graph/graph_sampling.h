#pragma once
// The frame a graph is drawn in and what every pass over it shares: one sample per dot
// column, y = -f(x) so that positive values lie above the origin, and which samples are
// points. The preview, the picture plane and the picture text all take their samples here,
// so what the screen shows is what the text prints.
#include "pc98/types.h"

struct GraphFrame {
    i16 cx = 0, cy = 0;  // top-left corner of the area
    i16 qx = 0, qy = 0;  // bottom-right corner
    i16 sx = 0, sy = 0;  // origin
    i16 ux = 0, uy = 0;  // unit points on the origin's row and on its column
};

struct GraphScale {
    double x_unit = 1;  // dots per graph unit (per radian in pi mode)
    double y_unit = 1;
    // The vertical window: a y strictly between these lies inside the area's rows.
    double y_top = 0, y_bottom = 0;
};

// Units from the unit points; in pi mode ux marks x = pi. Each zoom step above 0 multiplies
// by 1.25, each step below by 0.8.
GraphScale graph_scale(const GraphFrame& frame, int pi_mode, int zoom_x, int zoom_y);

// x of the sample taken at a screen column.
double column_x(const GraphFrame& frame, const GraphScale& scale, int column);

struct GraphSample {
    bool point = false;  // defined and strictly inside the area's rows
    double y = 0;        // -f(x)
    int row = 0;         // screen row of a point
    int y10 = 0;         // the same in tenths of a dot, as the picture text takes it
};

// A sample whose formula is undefined at x is no point; a defined 0 is one.
GraphSample sample_graph(const char* formula, double x, const GraphFrame& frame,
                         const GraphScale& scale);

// Truncates toward zero into out; false when the value is not finite or leaves the 16-bit
// range, so that a far value is skipped rather than drawn at a wrapped place.
bool truncate_16(double value, int& out);
