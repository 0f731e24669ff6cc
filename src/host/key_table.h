#pragma once
// The PC-98 keyboard's main block as the keyboard BIOS reports it: scan code and the
// character each key types alone and with SHIFT. Both hosts translate through it, so a
// key script and the window give the editor the same events.
#include <optional>

#include "pc98/machine.h"

struct Pc98Key {
    u8 scan;
    char normal;   // character without SHIFT
    char shifted;  // character with SHIFT
};

// The key that types c (printable ASCII), and whether SHIFT is needed for it.
struct KeyForChar {
    Pc98Key key;
    bool needs_shift;
};
std::optional<KeyForChar> key_for_char(char c);

// The character a key gives under the shift bits (SHIFT, CAPS for letters, CTRL).
u8 key_character(const Pc98Key& key, u8 shift);

// Key codes of the keys without a character of their own in the main block.
constexpr u16 KEY_ESC = 0x001B;
constexpr u16 KEY_RETURN = 0x1C0D;
constexpr u16 KEY_TAB = 0x0F09;
constexpr u16 KEY_BS = 0x0E08;
constexpr u16 KEY_SPACE = 0x3420;
constexpr u16 KEY_ROLL_UP = 0x3600;
constexpr u16 KEY_ROLL_DOWN = 0x3700;
constexpr u16 KEY_INS = 0x3800;
constexpr u16 KEY_DEL = 0x397F;
constexpr u16 KEY_UP = 0x3A00;
constexpr u16 KEY_LEFT = 0x3B00;
constexpr u16 KEY_RIGHT = 0x3C00;
constexpr u16 KEY_DOWN = 0x3D00;
constexpr u16 KEY_HOME = 0x3E00;
constexpr u16 KEY_HELP = 0x3F00;
constexpr u16 key_f(int n) { return static_cast<u16>((0x62 + n - 1) << 8); }  // f.1 to f.10

// A key code with CTRL applied: letters and @[\]^_ give their control character.
u16 with_ctrl(u16 code);
