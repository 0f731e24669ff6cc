#pragma once
// Texts on the graphics screen in the ROM's glyphs, as the text command and the reader show them.

// x is the left edge and y the row of the printed text's baseline: glyphs occupy rows y - 14 to
// y + 1, 8 dots per byte, so that the half-width glyphs' own baseline (2 rows above their cell's
// bottom) meets the print's and their letters end on row y - 1, as printed letters do.
// picture_plane 1 draws on the picture plane and selects the overlay again; 0 draws on the
// selected plane.
void draw_text(int x, int y, const char* text, int picture_plane);
