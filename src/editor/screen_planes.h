#pragma once
// The three graphics planes as the editor uses them, and the one way it draws on one of them.
#include "pc98/graphics.h"

constexpr int OVERLAY_PLANE = 0;  // previews, marks and the cursor; cleared after each question
constexpr int PICTURE_PLANE = 1;  // the confirmed picture
constexpr int GRID_PLANE = 2;     // rulers, grid and guides

// Draws on `plane` alone in colour 7 while all three stay shown.
inline void select_plane(int plane) { gr_screen(2, 0, plane, 7); }
