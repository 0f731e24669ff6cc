#include "host/text_dump.h"

#include "host/terminal.h"
#include "pc98/machine.h"

namespace {

// PC-98 graphic characters 80h-9Fh and E0h-F7h (the glyph tables use the same look-alikes);
// FCh is a second backslash; the remaining codes show blank.
constexpr const char8_t* GRAPHIC_80[32] = {
    u8"▁", u8"▂", u8"▃", u8"▄", u8"▅", u8"▆", u8"▇", u8"█",
    u8"▏", u8"▎", u8"▍", u8"▌", u8"▋", u8"▊", u8"▉", u8"┼",
    u8"┴", u8"┬", u8"┤", u8"├", u8"▔", u8"─", u8"│", u8"▕",
    u8"┌", u8"┐", u8"└", u8"┘", u8"╭", u8"╮", u8"╰", u8"╯",
};
constexpr const char8_t* GRAPHIC_E0[24] = {
    u8"═", u8"╞", u8"╪", u8"╡", u8"◢", u8"◣", u8"◥", u8"◤",
    u8"♠", u8"♥", u8"♦", u8"♣", u8"●", u8"○", u8"╱", u8"╲",
    u8"╳", u8"円", u8"年", u8"月", u8"日", u8"時", u8"分", u8"秒",
};
constexpr const char8_t* ARROWS_1C[4] = {u8"→", u8"←", u8"↑", u8"↓"};

std::string from_u8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

bool is_right_half(u16 w) { return w > 0xFF && (w & 0x8080) != 0; }

// JIS X 0208 code of a double-width half: the cell byte is in the high byte (bit 7 marks
// a right half written by view output), the row minus 20h in the low byte (bit 7 marks a
// right half written by screen output).
u16 jis_of(u16 w) { return static_cast<u16>((((w & 0x7F) + 0x20) << 8) | ((w >> 8) & 0x7F)); }

std::string jis_utf8(u16 jis) {
    int row = jis >> 8, cell = jis & 0xFF;
    if (row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E) return " ";
    int lead = ((row + 1) >> 1) + (row <= 0x5E ? 0x70 : 0xB0);
    int trail = cell + ((row & 1) ? (cell < 0x60 ? 0x1F : 0x20) : 0x7E);
    std::string sjis{static_cast<char>(lead), static_cast<char>(trail)};
    return sjis_to_utf8(sjis);
}

}  // namespace

std::string single_byte_utf8(u8 b) {
    if (b >= 0x20 && b < 0x7F) return std::string(1, static_cast<char>(b));
    if (b >= 0xA1 && b <= 0xDF) return sjis_to_utf8(std::string(1, static_cast<char>(b)));
    if (b >= 0x80 && b <= 0x9F) return from_u8(GRAPHIC_80[b - 0x80]);
    if (b >= 0xE0 && b <= 0xF7) return from_u8(GRAPHIC_E0[b - 0xE0]);
    if (b >= 0x1C && b <= 0x1F) return from_u8(ARROWS_1C[b - 0x1C]);
    if (b == 0xFC) return "\\";
    return " ";
}

std::string text_screen_utf8() {
    const TextCells& t = machine().text;
    std::string out;
    for (int r = 0; r < TEXT_ROWS; ++r) {
        std::string line;
        for (int c = 0; c < TEXT_COLUMNS; ++c) {
            u16 w = t.code[r][c];
            if (w <= 0xFF) {
                line += single_byte_utf8(static_cast<u8>(w));
            } else if (!is_right_half(w) && c + 1 < TEXT_COLUMNS &&
                       is_right_half(t.code[r][c + 1]) && jis_of(t.code[r][c + 1]) == jis_of(w)) {
                line += jis_utf8(jis_of(w));
                ++c;
            } else {
                line += ' ';
            }
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        out += '\n';
    }
    return out;
}
