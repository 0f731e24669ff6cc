#pragma once
// One formula plotted into the frame: the preview with its redraw keys, and on Return the
// graph on the picture plane and in the picture text.
#include "graph/graph_sampling.h"

constexpr int PLOT_AGAIN = 99;  // the formula must be typed again (malformed, or I)
constexpr int PLOT_DONE = 1;    // written or cancelled

// The zoom counters carry the scale from one formula to the next within one graph command,
// which resets them when it starts.
void reset_graph_zoom();

// x1, x2: the domain. A written graph is preceded by the flush of the caller's pending
// lines; pending_count then becomes 0.
int plot_graph(const GraphFrame& frame, const char* formula, int& pending_count, int pi_mode,
               double x1, double x2);
