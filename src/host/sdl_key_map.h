#pragma once
// The one place where PC keys become PC-98 key events (the key map in README, "Keys").
#include <SDL.h>

#include <vector>

#include "pc98/machine.h"

// Shift-state bits for SDL's modifier state: Shift, Caps Lock, Alt as GRPH, Ctrl.
u8 shift_bits(Uint16 mod);

// Printable keys pressed alone or with Shift arrive as text input, the rest as key presses;
// this keeps a character from being delivered by both.
class SdlKeyTranslator {
public:
    // The events for a key press; none when its character will come as text input.
    std::vector<KeyEvent> key_down(const SDL_Keysym& key);
    void key_up();
    // Text from the keyboard or the input method, Japanese included: ASCII through the key
    // that types it, everything else as Shift JIS bytes from no key (SCAN_TEXT).
    std::vector<KeyEvent> text_input(const char* utf8, Uint16 mod);

private:
    bool text_taken_ = false;  // the last key press already gave its character
};
