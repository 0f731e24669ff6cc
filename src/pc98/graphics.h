#pragma once
// The graphics ROM's operations over the three emulated planes. Coordinates are taken as
// signed 16-bit dot positions and every operation clips to the 640 x 400 screen.
#include <cstddef>

#include "pc98/types.h"

// flags bit 1 set: fill_size is given, otherwise 1024. Returns 1 (opened) or 0.
int graphics_open(int flags, int fill_size = 1024);
void graphics_close();
int has_16_colours();

void gr_cls();
void gr_pset(int x, int y, int colour);
int gr_point(int x, int y);
// shape 0 line, 1 box outline, 2 filled box; style_kind 0 solid, 1 styled (16-bit pattern, or
// the fill colour for shape 2), 2 tile (style = tile length in bytes, tile = its bytes).
void gr_line(int x1, int y1, int x2, int y2, int colour, int shape, int style_kind, int style,
             const u8* tile = nullptr);
// flags 0 whole circle or ellipse; 05h arc from (sx, sy) to (ex, ey), counter-clockwise as seen
// on the screen; 65h such an arc with its sector filled with a tile of `fill` bytes.
void gr_circle(int cx, int cy, int rx, int ry, int colour, int flags, int sx = 0, int sy = 0,
               int ex = 0, int ey = 0, int fill = 0, const u8* tile = nullptr);
void gr_paint(int x, int y, int fill_colour, int border_colour);
void gr_paint_tile(int x, int y, int tile_length, const u8* tile, int border_colour);
void gr_colour(int background, int border, int foreground, int palette_mode);
void gr_palette(int index, int grb);
// code < 100h: 8 x 16 single byte; 100h + byte: the 8 x 8 small set; else JIS X 0208, 16 x 16.
// mode 1 draws inverted; colour_switch 1 uses colour_a for clear dots and colour_b for set dots.
void gr_put_char(int x, int y, int code, int mode, int colour_switch, int colour_a, int colour_b);
// Rectangle images: 2 little-endian words width and height in dots, then per row planes 0, 1, 2,
// ceil(width / 8) bytes each, most significant bit leftmost. `length` is the buffer size in bytes.
void gr_get(int x1, int y1, int x2, int y2, u8* buffer, std::size_t length);
void gr_put(int x, int y, const u8* buffer, std::size_t length, int mode, int colour_switch,
            int colour_a, int colour_b);
void gr_screen(int mode, int sw, int active, int display);
void gr_view(int x1, int y1, int x2, int y2, int area_colour, int border_colour);
void set_palette_table();

u16 sjis_to_jis(u16 code);

// Size in bytes of the gr_get image of a rectangle (header included).
std::size_t gr_image_size(int x1, int y1, int x2, int y2);
