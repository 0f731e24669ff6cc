/*
 * Draws one character into the graphics planes, picking the glyph set from the code's range and
 * painting clear dots as well as set ones.
 */
#include <utility>

#include "pc98/font.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "pc98/plane_dots.h"

void gr_put_char(int x, int y, int code, int mode, int colour_switch, int colour_a, int colour_b) {
    x = static_cast<i16>(x);
    y = static_cast<i16>(y);
    code &= 0xFFFF;
    const GraphicsState& gr = machine().gr;
    // Only a low byte of 1 selects the caller's colours; otherwise the stored foreground and
    // background apply.
    int set = (colour_switch & 0xFF) == 1 ? colour_b & 0xFF : gr.foreground;
    int clear = (colour_switch & 0xFF) == 1 ? colour_a & 0xFF : gr.background;
    if ((mode & 0xFF) == 1) std::swap(set, clear);

    int width = 8, height = 16;
    const u8* glyph;
    if (code < 0x100) {
        glyph = glyph_8x16(static_cast<u8>(code));
    } else if (code < 0x200) {
        // The cast drops the 100h, so code 141h fetches small glyph 41h.
        glyph = glyph_8x8(static_cast<u8>(code));
        height = 8;
    } else {
        glyph = glyph_16x16(static_cast<u16>(code));
        width = 16;
    }
    const int row_bytes = width / 8;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            // In a 16-dot glyph, row 3, col 9 reads byte 7 with mask 40h.
            const u8 byte = glyph[row * row_bytes + col / 8];
            put_dot(x + col, y + row, (byte & (0x80 >> (col % 8))) ? set : clear);
        }
    }
}
