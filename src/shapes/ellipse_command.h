#pragma once
// The O command: axis-parallel ellipses and elliptic arcs centred at the cursor.
#include "editor/editor_state.h"

void ellipse_command(EditorState& st);

// The angle written for an arc end through screen dot (px, py) on the ellipse of semi-axes
// rx, ry centred at (cx, cy): the parametric angle whose point (rx cos a, ry sin a) lies on
// the ray from the centre through the dot, as TeX's drivers and the reader turn it back.
// Positive below the centre, negative above it or on the axis (-pi to pi); 0 when the dot is
// the centre or a semi-axis is 0.
double ellipse_angle(int cx, int cy, int rx, int ry, int px, int py);
