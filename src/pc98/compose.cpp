#include "pc98/compose.h"

#include <cstring>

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

// Four pixels side by side.
typedef u32 Quad __attribute__((vector_size(16)));

// All ones in the pixels where four bits of a text row (bit 3 leftmost) show the text.
struct TextQuads {
    Quad masks[16];
    TextQuads() {
        for (int n = 0; n < 16; ++n)
            for (int j = 0; j < 4; ++j) masks[n][j] = (n >> (3 - j)) & 1 ? ~0u : 0u;
    }
};
const TextQuads text_quads;

// The graphics pixels of every combination of four dots of the three planes: index bits
// 0-3 plane 0, 4-7 plane 1, 8-11 plane 2, bit 3 of each the leftmost dot. Rebuilt when the
// colours shown change.
struct GraphicsQuads {
    u32 colours[8] = {1, 1, 1, 1, 1, 1, 1, 1};  // nothing built yet: no colour converts to 1
    Quad quads[4096];

    void update(const u32 (&lut)[8]) {
        if (std::memcmp(colours, lut, sizeof colours) == 0) return;
        std::memcpy(colours, lut, sizeof colours);
        for (int i = 0; i < 4096; ++i)
            for (int j = 0; j < 4; ++j) {
                const int bit = 3 - j;
                const int c = ((i >> bit) & 1) | ((i >> (4 + bit)) & 1) << 1 | ((i >> (8 + bit)) & 1) << 2;
                quads[i][j] = lut[c];
            }
    }
};
GraphicsQuads graphics_quads;

u32 grb_to_rgb(u16 grb) {
    const u32 g = (grb >> 8) & 0xF, r = (grb >> 4) & 0xF, b = grb & 0xF;
    return (r * 17) << 16 | (g * 17) << 8 | (b * 17);
}

// Text colours are the digital eight: bit 0 blue, 1 red, 2 green.
u32 text_rgb(int colour) {
    return ((colour & 2) ? 0xFF0000u : 0) | ((colour & 4) ? 0x00FF00u : 0) | ((colour & 1) ? 0x0000FFu : 0);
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

// What one cell puts over the graphics: the dots of each of its rows and their colour.
struct CellLayer {
    u8 rows[CELL_HEIGHT];
    u32 rgb;
};

void cell_layer(int column, int row, bool cursor_shown, const ComposeOptions& options, CellLayer& out) {
    const TextCells& text = machine().text;
    const u16 attr = text.attr[row][column];
    const bool cursor = cursor_shown && row == text.cursor_row && column == text.cursor_column;
    for (u8& r : out.rows) r = 0;
    out.rgb = (attr & ATTR_VISIBLE) ? text_rgb((attr >> 5) & 7) : WHITE;
    if (attr & ATTR_VISIBLE) {
        if (!(attr & ATTR_BLINK) || options.blink_on) cell_glyph(text.code[row][column], out.rows);
        if (attr & ATTR_UNDERLINE) out.rows[CELL_HEIGHT - 1] = 0xFF;
        for (u8& r : out.rows) {
            if (attr & ATTR_VLINE) r |= 0x80;
            if (attr & ATTR_REVERSE) r = static_cast<u8>(~r);
        }
    }
    if (cursor)
        for (u8& r : out.rows) r = static_cast<u8>(~r);
}

}  // namespace

// One pass over the screen, a row of text cells at a time, so every pixel is written once:
// the text layer's dot where it has one, else the graphics colour.
void compose_frame(u32* pixels, const ComposeOptions& options) {
    const GraphicsState& gr = machine().gr;
    const TextCells& text = machine().text;
    const int shown = gr.hidden ? 0 : gr.mode == 2 ? gr.display & 7 : 7;
    u32 lut[8];
    for (int c = 0; c < 8; ++c) lut[c] = shown ? grb_to_rgb(gr.palette[c & shown]) : 0;
    graphics_quads.update(lut);
    const Quad* quads = graphics_quads.quads;
    const Quad* text_masks = text_quads.masks;
    const bool cursor_shown = (text.cursor_mode & 2) && ((text.cursor_mode & 1) || options.blink_on);

    CellLayer cells[TEXT_COLUMNS];
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column)
            cell_layer(column, row, cursor_shown, options, cells[column]);
        for (int r = 0; r < CELL_HEIGHT; ++r) {
            const int y = row * CELL_HEIGHT + r;
            const u8* p0 = gr.planes[0][y];
            const u8* p1 = gr.planes[1][y];
            const u8* p2 = gr.planes[2][y];
            u32* out = pixels + y * SCREEN_WIDTH;
            for (int column = 0; column < PLANE_STRIDE; ++column, out += 8) {
                const u32 mask = cells[column].rows[r];
                const u32 b0 = p0[column], b1 = p1[column], b2 = p2[column];
                const Quad rgb = Quad{} + cells[column].rgb;
                const Quad left_text = text_masks[mask >> 4], right_text = text_masks[mask & 15];
                const Quad& left_dots = quads[(b0 >> 4) | (b1 & 0xF0) | (b2 & 0xF0) << 4];
                const Quad& right_dots = quads[(b0 & 15) | (b1 & 15) << 4 | (b2 & 15) << 8];
                const Quad left = (rgb & left_text) | (left_dots & ~left_text);
                const Quad right = (rgb & right_text) | (right_dots & ~right_text);
                std::memcpy(out, &left, sizeof left);
                std::memcpy(out + 4, &right, sizeof right);
            }
        }
    }
}

void compose_plane(int plane, u32* pixels) {
    if (plane < 0 || plane >= PLANE_COUNT) plane = 0;
    const GraphicsState& gr = machine().gr;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            pixels[y * SCREEN_WIDTH + x] = (gr.planes[plane][y][x >> 3] & (0x80 >> (x & 7))) ? WHITE : 0;
}
