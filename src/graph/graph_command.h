#pragma once
// The F command: plots typed formulas into a frame laid out with the cursor.

// The origin only feeds the coordinate readout. Returns the new pending count: 0 once a
// graph has been written (the plotter flushes), otherwise pending_count.
int run_graph_command(int origin_x, int origin_y, int x, int y, int pending_count);
