/*
 * Turns the frame's unit points into a scale and samples the formula one dot column at a time.
 * graph_scale has to run first, since column_x and sample_graph work with its units. Values are
 * negated and so grow downward like screen rows.
 */
#include "graph/graph_sampling.h"

#include <cmath>
#include <cstdlib>

#include "graph/formula.h"

namespace {

constexpr double PI_UNIT = 3.141592;
constexpr double ZOOM_IN = 1.25;
constexpr double ZOOM_OUT = 0.8;

double zoomed(double unit, int steps) {
    for (int i = 0; i < steps; ++i) unit *= ZOOM_IN;
    for (int i = 0; i > steps; --i) unit *= ZOOM_OUT;
    return unit;
}

}  // namespace

GraphScale graph_scale(const GraphFrame& frame, int pi_mode, int zoom_x, int zoom_y) {
    GraphScale scale;
    scale.x_unit = std::abs(frame.ux - frame.sx);
    if (pi_mode == 1) scale.x_unit /= PI_UNIT;
    scale.y_unit = std::abs(frame.uy - frame.sy);
    scale.x_unit = zoomed(scale.x_unit, zoom_x);
    scale.y_unit = zoomed(scale.y_unit, zoom_y);
    // With cy 100, sy 200 and 50 dots per unit the top is -2, that is f(x) = 2.
    scale.y_top = (frame.cy - frame.sy) / scale.y_unit;
    scale.y_bottom = (frame.qy - frame.sy) / scale.y_unit;
    return scale;
}

double column_x(const GraphFrame& frame, const GraphScale& scale, int column) {
    return (column - frame.sx) / scale.x_unit;
}

bool truncate_16(double value, int& out) {
    // The limits are open because truncation pulls -32768.5 back to -32768, which still fits.
    if (!(value > -32769.0 && value < 32768.0)) return false;  // also NaN
    out = static_cast<int>(std::trunc(value));
    return true;
}

GraphSample sample_graph(const char* formula, double x, const GraphFrame& frame,
                         const GraphScale& scale) {
    GraphSample s;
    int status = EVAL_OK;
    s.y = -evaluate_formula(formula, x, status);
    if (status != EVAL_OK) return s;
    if (!(scale.y_top < s.y && s.y < scale.y_bottom)) return s;
    const double dot = s.y * scale.y_unit + frame.sy;
    if (!truncate_16(dot, s.row)) return s;
    // Taken from dot, not from row, to keep the tenth: 12.37 gives row 12 but y10 123.
    s.y10 = static_cast<int>(std::trunc(dot * 10));
    s.point = true;
    return s;
}
