#pragma once
// Keyboard input: PC-98 key events, the shift state, console characters and the
// function-key line.
#include <stdexcept>

#include "pc98/types.h"

// Scan codes (high byte of a key code).
constexpr u8 SCAN_ESC = 0x00;
constexpr u8 SCAN_Q = 0x10;
constexpr u8 SCAN_W = 0x11;
constexpr u8 SCAN_R = 0x13;
constexpr u8 SCAN_O = 0x18;
constexpr u8 SCAN_P = 0x19;
constexpr u8 SCAN_RETURN = 0x1C;
constexpr u8 SCAN_F = 0x20;
constexpr u8 SCAN_J = 0x23;
constexpr u8 SCAN_L = 0x25;
constexpr u8 SCAN_C = 0x2B;
constexpr u8 SCAN_V = 0x2C;
constexpr u8 SCAN_B = 0x2D;
constexpr u8 SCAN_M = 0x2F;
constexpr u8 SCAN_TAB = 0x0F;
constexpr u8 SCAN_BS = 0x0E;
constexpr u8 SCAN_SPACE = 0x34;
constexpr u8 SCAN_ROLL_UP = 0x36;
constexpr u8 SCAN_ROLL_DOWN = 0x37;
constexpr u8 SCAN_UP = 0x3A;
constexpr u8 SCAN_LEFT = 0x3B;
constexpr u8 SCAN_RIGHT = 0x3C;
constexpr u8 SCAN_DOWN = 0x3D;
constexpr u8 SCAN_HOME = 0x3E;
constexpr u8 SCAN_HELP = 0x3F;
constexpr u8 SCAN_F1 = 0x62;  // f.1 to f.10 are 62h to 6Bh
constexpr u8 SCAN_F10 = 0x6B;
// Characters that come from the input method rather than from a key. Real scan codes stay
// below 80h, so no command takes such a character for a key (scan code 00h would read as ESC).
constexpr u8 SCAN_TEXT = 0x80;

// Shift-state bits.
constexpr u8 SHIFT_SHIFT = 0x01;
constexpr u8 SHIFT_CAPS = 0x02;
constexpr u8 SHIFT_KANA = 0x04;
constexpr u8 SHIFT_GRPH = 0x08;
constexpr u8 SHIFT_CTRL = 0x10;

constexpr u16 KEY_CTRL_Q = 0x1011;
constexpr u16 KEY_F10 = 0x6B00;

// Thrown by read_key and key_wait when the host says no key will ever come (a key script
// that has run out). The frame catches it and ends the program through its exit sequence.
struct InputExhausted : std::runtime_error {
    InputExhausted() : std::runtime_error("the key script ended while the program waited for a key") {}
};

// Waits for a key event and returns its code. While the editor's command loop has armed it
// (arm_quit_key), a quit request from the host reads as f.10.
u16 read_key();
// Shift state of the key read last.
int read_shift_state();
// Waits for one console character without echo (0-255); keys that give no character are skipped.
int key_wait();
// Shows (on != 0) or hides the console's function-key line.
void fkey_line(int on);
// The command loop arms this around its read so that closing the window asks it to quit.
void arm_quit_key(bool armed);
