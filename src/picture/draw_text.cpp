#include "picture/draw_text.h"

#include "pc98/graphics.h"

namespace {

constexpr int ABOVE_BASELINE = 14;  // rows of a glyph cell above the baseline row
constexpr int BYTE_WIDTH = 8;

bool is_single_byte(unsigned char byte) {
    return (byte >= 0x20 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xDF);
}

}  // namespace

void draw_text(int x, int y, const char* text, int picture_plane) {
    if (picture_plane == 1) gr_screen(2, 0, 1, 7);
    const int top = y - ABOVE_BASELINE;
    for (int i = 0; text[i] != '\0'; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int left = x + BYTE_WIDTH * i;
        if (is_single_byte(byte)) {
            gr_put_char(left, top, byte, 0, 0, 0, 7);
            continue;
        }
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        if (trail == '\0') break;  // a lead byte cut off from its pair draws nothing
        gr_put_char(left, top, sjis_to_jis(static_cast<u16>(byte << 8 | trail)), 0, 1, 0, 7);
        ++i;
    }
    if (picture_plane == 1) gr_screen(2, 0, 0, 7);
}
