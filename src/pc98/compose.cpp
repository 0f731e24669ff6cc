#include "pc98/compose.h"

#include <array>

#include "pc98/font.h"
#include "pc98/machine.h"

namespace {

constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;

// Attribute word bits of a text cell.
constexpr u16 ATTR_VISIBLE = 0x01;  // clear: secret, nothing shown
constexpr u16 ATTR_BLINK = 0x02;
constexpr u16 ATTR_REVERSE = 0x04;
constexpr u16 ATTR_UNDERLINE = 0x08;
constexpr u16 ATTR_VLINE = 0x10;

constexpr u32 WHITE = 0xFFFFFF;

// Byte b of a plane spread to eight 4-bit fields, leftmost dot in the lowest field.
constexpr std::array<u32, 256> make_spread() {
    std::array<u32, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i)
            if (b & (0x80 >> i)) t[b] |= 1u << (4 * i);
    return t;
}
constexpr std::array<u32, 256> SPREAD = make_spread();

u32 grb_to_rgb(u16 grb) {
    const u32 g = (grb >> 8) & 0xF, r = (grb >> 4) & 0xF, b = grb & 0xF;
    return (r * 17) << 16 | (g * 17) << 8 | (b * 17);
}

// Text colours are the digital eight: bit 0 blue, 1 red, 2 green.
u32 text_rgb(int colour) {
    return ((colour & 2) ? 0xFF0000u : 0) | ((colour & 4) ? 0x00FF00u : 0) | ((colour & 1) ? 0x0000FFu : 0);
}

void compose_graphics(u32* pixels) {
    const GraphicsState& gr = machine().gr;
    const int shown = gr.hidden ? 0 : gr.mode == 2 ? gr.display & 7 : 7;
    u32 lut[16];
    for (int c = 0; c < 16; ++c) lut[c] = shown ? grb_to_rgb(gr.palette[c & shown]) : 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        const u8* p0 = gr.planes[0][y];
        const u8* p1 = gr.planes[1][y];
        const u8* p2 = gr.planes[2][y];
        u32* out = pixels + y * SCREEN_WIDTH;
        for (int column = 0; column < PLANE_STRIDE; ++column, out += 8) {
            const u32 colours = SPREAD[p0[column]] | SPREAD[p1[column]] << 1 | SPREAD[p2[column]] << 2;
            for (int i = 0; i < 8; ++i) out[i] = lut[(colours >> (4 * i)) & 0xF];
        }
    }
}

// The 16 rows of dots a cell shows (bit 7 leftmost), before its attribute is applied.
void cell_glyph(u16 code, u8 rows[CELL_HEIGHT]) {
    if (code <= 0xFF) {
        const u8* g = glyph_8x16(static_cast<u8>(code));
        for (int r = 0; r < CELL_HEIGHT; ++r) rows[r] = g[r];
        return;
    }
    // A half of a double-width character: JIS cell byte high, row byte - 20h low; the right
    // half has bit 7 set in one of the two bytes (the two ways the text screen writes it).
    const u8 hi = static_cast<u8>(code >> 8), lo = static_cast<u8>(code);
    const bool right = ((hi | lo) & 0x80) != 0;
    const u16 jis = static_cast<u16>(((lo & 0x7F) + 0x20) << 8 | (hi & 0x7F));
    const u8* g = glyph_16x16(jis);
    for (int r = 0; r < CELL_HEIGHT; ++r) rows[r] = g[2 * r + (right ? 1 : 0)];
}

void compose_text(u32* pixels, const ComposeOptions& options) {
    const TextCells& text = machine().text;
    const bool cursor_shown = (text.cursor_mode & 2) && ((text.cursor_mode & 1) || options.blink_on);
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            const u16 attr = text.attr[row][column];
            const bool cursor = cursor_shown && row == text.cursor_row && column == text.cursor_column;
            if (!(attr & ATTR_VISIBLE) && !cursor) continue;
            u8 rows[CELL_HEIGHT] = {};
            if (attr & ATTR_VISIBLE) {
                if (!(attr & ATTR_BLINK) || options.blink_on) cell_glyph(text.code[row][column], rows);
                if (attr & ATTR_UNDERLINE) rows[CELL_HEIGHT - 1] = 0xFF;
                for (int r = 0; r < CELL_HEIGHT; ++r) {
                    if (attr & ATTR_VLINE) rows[r] |= 0x80;
                    if (attr & ATTR_REVERSE) rows[r] = static_cast<u8>(~rows[r]);
                }
            }
            if (cursor)
                for (u8& r : rows) r = static_cast<u8>(~r);
            const int colour = (attr >> 5) & 7;
            const u32 rgb = (attr & ATTR_VISIBLE) ? text_rgb(colour) : WHITE;
            u32* cell = pixels + row * CELL_HEIGHT * SCREEN_WIDTH + column * CELL_WIDTH;
            for (int r = 0; r < CELL_HEIGHT; ++r, cell += SCREEN_WIDTH) {
                const u8 bits = rows[r];
                if (!bits) continue;
                for (int i = 0; i < CELL_WIDTH; ++i)
                    if (bits & (0x80 >> i)) cell[i] = rgb;
            }
        }
    }
}

}  // namespace

void compose_frame(u32* pixels, const ComposeOptions& options) {
    compose_graphics(pixels);
    compose_text(pixels, options);
}

void compose_plane(int plane, u32* pixels) {
    if (plane < 0 || plane >= PLANE_COUNT) plane = 0;
    const GraphicsState& gr = machine().gr;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            pixels[y * SCREEN_WIDTH + x] = (gr.planes[plane][y][x >> 3] & (0x80 >> (x & 7))) ? WHITE : 0;
}
