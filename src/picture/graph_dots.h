#pragma once
// A graph's points as the print strokes them, shared by the graph command and the reader.

// One point of a graph on the selected plane, joined by a line to the point before when
// joined. A point's printed place lies at or below its row (rows are truncated tenths), so
// the thick pen, printed two dots wide, adds copies one dot down and one dot right.
void draw_graph_dot(int x, int y, bool joined, int previous_x, int previous_y, bool thick);
