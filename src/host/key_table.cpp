#include "host/key_table.h"

#include <array>

#include "pc98/keys.h"

namespace {

// Main block in scan-code order. The layout is the PC-98's own (^ gives ` with SHIFT, @ gives
// ~, the yen key gives backslash in CP932); space comes with the other keys so that it is
// found by character too.
constexpr std::array<Pc98Key, 48> MAIN_BLOCK{{
    {0x01, '1', '!'}, {0x02, '2', '"'}, {0x03, '3', '#'}, {0x04, '4', '$'},
    {0x05, '5', '%'}, {0x06, '6', '&'}, {0x07, '7', '\''}, {0x08, '8', '('},
    {0x09, '9', ')'}, {0x0A, '0', '0'}, {0x0B, '-', '='}, {0x0C, '^', '`'},
    {0x0D, '\\', '|'},
    {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'}, {0x13, 'r', 'R'},
    {0x14, 't', 'T'}, {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, '@', '~'}, {0x1B, '[', '{'},
    {0x1D, 'a', 'A'}, {0x1E, 's', 'S'}, {0x1F, 'd', 'D'}, {0x20, 'f', 'F'},
    {0x21, 'g', 'G'}, {0x22, 'h', 'H'}, {0x23, 'j', 'J'}, {0x24, 'k', 'K'},
    {0x25, 'l', 'L'}, {0x26, ';', '+'}, {0x27, ':', '*'}, {0x28, ']', '}'},
    {0x29, 'z', 'Z'}, {0x2A, 'x', 'X'}, {0x2B, 'c', 'C'}, {0x2C, 'v', 'V'},
    {0x2D, 'b', 'B'}, {0x2E, 'n', 'N'}, {0x2F, 'm', 'M'}, {0x30, ',', '<'},
    {0x31, '.', '>'}, {0x32, '/', '?'}, {0x33, '_', '_'},
}};

constexpr Pc98Key SPACE_KEY{0x34, ' ', ' '};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<KeyForChar> key_for_char(char c) {
    if (c == ' ') return KeyForChar{SPACE_KEY, false};
    for (const Pc98Key& k : MAIN_BLOCK)
        if (k.normal == c) return KeyForChar{k, false};
    for (const Pc98Key& k : MAIN_BLOCK)
        if (k.shifted == c) return KeyForChar{k, true};
    return std::nullopt;
}

u8 key_character(const Pc98Key& key, u8 shift) {
    bool shifted = (shift & SHIFT_SHIFT) != 0;
    // CAPS turns letters to capitals; SHIFT under CAPS gives small letters again.
    if (is_letter(key.normal) && (shift & SHIFT_CAPS)) shifted = !shifted;
    u8 c = static_cast<u8>(shifted ? key.shifted : key.normal);
    if (shift & SHIFT_CTRL) c = static_cast<u8>(with_ctrl(c) & 0xFF);
    return c;
}

u16 with_ctrl(u16 code) {
    u8 c = code & 0xFF;
    if (c >= 'a' && c <= 'z') c = static_cast<u8>(c - 'a' + 'A');
    if (c >= '@' && c <= '_') c = static_cast<u8>(c & 0x1F);
    return static_cast<u16>((code & 0xFF00) | c);
}
