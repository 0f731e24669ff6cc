#pragma once
// Dot access shared by the graphics operations. Mode 2 draws into the active plane only (any
// colour but 0 sets a dot, 0 clears it); mode 3 writes colour bit p into plane p. Everything
// here clips to the screen.
#include "pc98/types.h"

// The colour a dot gets when drawn in the current mode: 0 or 7 in mode 2, 0-7 in mode 3.
int drawn_colour(int colour);
void put_dot(int x, int y, int colour);
// Mode 2: 7 when the active plane's dot is set, else 0; mode 3: the three planes' colour.
// Dots off the screen read 0.
int dot_colour(int x, int y);
// Dots x1..x2 (any order) of row y in one colour.
void fill_span(int x1, int x2, int y, int colour);
// Dots x1..x2 of row y from a tile: row y uses byte tile[y % length], bit 7 - x % 8; set
// bits draw colour 7 and clear bits colour 0. Tiles are anchored at the screen's origin so
// that neighbouring fills line up.
void tile_span(int x1, int x2, int y, const u8* tile, int length);

constexpr int SCREEN_BOTTOM = 399;
inline bool on_screen(int x, int y) { return x >= 0 && x < 640 && y >= 0 && y < 400; }
