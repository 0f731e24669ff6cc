#pragma once
// Texts on the graphics screen in the ROM's glyphs, as the text command and the reader show them.

// x is the left edge and y the baseline: glyphs occupy rows y - 16 to y - 1, 8 dots per byte.
// picture_plane 1 draws on the picture plane and selects the overlay again; 0 draws on the
// selected plane.
void draw_text(int x, int y, const char* text, int picture_plane);
