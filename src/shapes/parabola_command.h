#pragma once
// The W command: parabolas through a vertex and an end point.
#include "editor/editor_state.h"

void parabola_command(EditorState& st);

// The parabola y = y0 + a (x - x0)^2 with its vertex at (x, y) and an end point the user
// places; the curve runs symmetrically from the mirrored end point to the end point. The
// second point is not used (the end point starts at the vertex). Returns the new pending count.
int draw_parabola(int x, int y, int second_x, int second_y, int origin_x, int origin_y,
                  int line_style, int pen_size, int pending_count);
