#pragma once
// The glyph sets of the emulated graphics ROM and text screen, compiled in at build time.
// Every bitmap is rows top to bottom, most significant bit leftmost.
#include "pc98/types.h"

// 16 bytes: the single-byte set (ASCII, half-width katakana, PC-98 graphic characters).
const u8* glyph_8x16(u8 code);
// 8 bytes: the small 8 x 8 set (the rulers' digits).
const u8* glyph_8x8(u8 code);
// 32 bytes, two per row (left half first): a JIS X 0208 character, row byte high. Codes
// outside the table or without a glyph give a blank glyph.
const u8* glyph_16x16(u16 jis);
bool has_glyph_16x16(u16 jis);
