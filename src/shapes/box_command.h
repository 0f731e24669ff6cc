#pragma once
// The B command: boxes, and with Shift the rectangle erase (shift_state 1).
#include "editor/editor_state.h"

// B with Ctrl or GRPH held (any other reduced shift state) is no command and does nothing.
void box_command(EditorState& st);

// After Return: shows the box once more, asks, and on Return draws it on the picture plane
// (kind SHAPE_ERASE clears the rectangle instead). Returns the answer of confirm_shape.
int confirm_box(int x1, int y1, int x2, int y2, int style, int border, int density, int pen,
                int kind);
