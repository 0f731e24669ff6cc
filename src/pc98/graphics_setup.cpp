#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "pc98/plane_dots.h"

namespace {

// 0xGRB: the eight full colours, grey, and the seven at the lower intensity.
constexpr u16 PALETTE_TABLE[16] = {0x000, 0x00F, 0x0F0, 0x0FF, 0xF00, 0xF0F, 0xFF0, 0xFFF,
                                   0x777, 0x00A, 0x0A0, 0x0AA, 0xA00, 0xA0A, 0xAA0, 0xAAA};
constexpr int UNCHANGED = 255;

}  // namespace

int graphics_open(int flags, int fill_size) {
    // The fill work area exists only for the ROM; the emulated fill needs none.
    (void)flags;
    (void)fill_size;
    GraphicsState& gr = machine().gr;
    gr.open = true;
    // GINIT: the screen state of a freshly started ROM; the planes keep their dots.
    gr.mode = 3;
    gr.active = 0;
    gr.display = 1;
    gr.hidden = false;
    gr.foreground = 7;
    gr.background = 0;
    gr.view_x1 = 0;
    gr.view_y1 = 0;
    gr.view_x2 = SCREEN_WIDTH - 1;
    gr.view_y2 = SCREEN_HEIGHT - 1;

    // The 16-colour probe: colour 8 only reads back where a fourth plane exists.
    gr_colour(0, 0, 7, 2);
    gr_pset(0, 0, 8);
    gr.has_16_colours = gr_point(0, 0) == 8;
    gr_pset(0, 0, 0);
    if (!gr.has_16_colours) gr_colour(0, 0, 7, 0);

    gr_screen(3, 0, 0, 1);
    if (gr.has_16_colours) set_palette_table();
    return 1;
}

void graphics_close() { machine().gr.open = false; }

int has_16_colours() { return machine().gr.has_16_colours ? 1 : 0; }

void gr_cls() {
    const GraphicsState& gr = machine().gr;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) fill_span(0, SCREEN_WIDTH - 1, y, gr.background);
}

void gr_screen(int mode, int sw, int active, int display) {
    GraphicsState& gr = machine().gr;
    mode &= 0xFF;
    sw &= 0xFF;
    active &= 0xFF;
    display &= 0xFF;
    if (mode != UNCHANGED) gr.mode = mode == 2 ? 2 : 3;
    if (sw != UNCHANGED) gr.hidden = sw != 0;
    if (active != UNCHANGED && active < PLANE_COUNT) gr.active = active;
    if (display != UNCHANGED) gr.display = display;
}

void gr_view(int x1, int y1, int x2, int y2, int area_colour, int border_colour) {
    GraphicsState& gr = machine().gr;
    gr.view_x1 = static_cast<i16>(x1);
    gr.view_y1 = static_cast<i16>(y1);
    gr.view_x2 = static_cast<i16>(x2);
    gr.view_y2 = static_cast<i16>(y2);
    // The window is kept but clips nothing: the editor draws its rulers and cursor outside it.
    area_colour &= 0xFF;
    border_colour &= 0xFF;
    if (area_colour != UNCHANGED) gr_line(x1, y1, x2, y2, area_colour, 2, 0, 0);
    if (border_colour != UNCHANGED) gr_line(x1, y1, x2, y2, border_colour, 1, 0, 0);
}

void gr_colour(int background, int border, int foreground, int palette_mode) {
    (void)border;  // the emulated screen has no border area
    GraphicsState& gr = machine().gr;
    if ((background & 0xFF) != UNCHANGED) gr.background = background & 0xFF;
    if ((foreground & 0xFF) != UNCHANGED) gr.foreground = foreground & 0xFF;
    if ((palette_mode & 0xFF) != UNCHANGED) gr.palette_mode = palette_mode & 0xFF;
}

void gr_palette(int index, int grb) { machine().gr.palette[index & 15] = static_cast<u16>(grb & 0xFFF); }

void set_palette_table() {
    for (int i = 0; i < 16; ++i) gr_palette(i, PALETTE_TABLE[i]);
}

u16 sjis_to_jis(u16 code) {
    int lead = code >> 8;
    int trail = code & 0xFF;
    lead -= lead <= 0x9F ? 0x71 : 0xB1;
    lead = 2 * lead + 1;
    if (trail > 0x7F) --trail;
    if (trail >= 0x9E) {
        trail -= 0x7D;
        ++lead;
    } else {
        trail -= 0x1F;
    }
    return static_cast<u16>(((lead & 0xFF) << 8) | (trail & 0xFF));
}
