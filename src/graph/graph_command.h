#pragma once
// The F command: plots typed formulas into a frame laid out with the cursor.

// The origin only feeds the coordinate readout. The plotter flushes what it writes, so the
// caller's count is not updated.
void run_graph_command(int origin_x, int origin_y, int x, int y, int pending_count);
