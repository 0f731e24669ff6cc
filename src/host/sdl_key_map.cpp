/*
 * Turns SDL key presses and text input into PC-98 key events whose code holds a scan code in the
 * high byte and a character in the low byte. key_down answers for named keys and Ctrl or Alt
 * combinations, and leaves other characters to text_input. The two share text_taken_, so they must
 * see events in the order SDL delivers them.
 */
#include "host/sdl_key_map.h"

#include <cstring>
#include <optional>
#include <string>

#include "host/key_table.h"
#include "host/terminal.h"
#include "pc98/keys.h"

namespace {

// Keys that never type text: handled on the key press itself.
std::optional<u16> named_key(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_ESCAPE: return KEY_ESC;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return KEY_RETURN;
    case SDLK_TAB: return KEY_TAB;
    case SDLK_BACKSPACE: return KEY_BS;
    case SDLK_UP: return KEY_UP;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_PAGEDOWN: return KEY_ROLL_UP;
    case SDLK_PAGEUP: return KEY_ROLL_DOWN;
    case SDLK_HOME: return KEY_HOME;
    case SDLK_END: return KEY_HELP;
    case SDLK_INSERT: return KEY_INS;
    case SDLK_DELETE: return KEY_DEL;
    default: break;
    }
    // SDL numbers F1 to F10 consecutively: F1 gives 0x6200 and F10 gives 0x6B00.
    if (sym >= SDLK_F1 && sym <= SDLK_F10) return key_f(static_cast<int>(sym - SDLK_F1) + 1);
    return std::nullopt;
}

}  // namespace

u8 shift_bits(Uint16 mod) {
    u8 bits = 0;
    if (mod & KMOD_SHIFT) bits |= SHIFT_SHIFT;
    if (mod & KMOD_CAPS) bits |= SHIFT_CAPS;
    if (mod & KMOD_ALT) bits |= SHIFT_GRPH;
    if (mod & KMOD_CTRL) bits |= SHIFT_CTRL;
    return bits;
}

std::vector<KeyEvent> SdlKeyTranslator::key_down(const SDL_Keysym& key) {
    // A mark left by an earlier press must not swallow this key's text.
    text_taken_ = false;
    u8 bits = shift_bits(key.mod);
    if (auto code = named_key(key.sym)) {
        u16 c = (bits & SHIFT_CTRL) ? with_ctrl(*code) : *code;
        return {KeyEvent{c, bits}};
    }
    // With Ctrl or Alt the desktop gives no (or the wrong) text: the press gives the key,
    // by the character the desktop's layout puts on it.
    if ((bits & (SHIFT_CTRL | SHIFT_GRPH)) && key.sym >= 0x20 && key.sym < 0x7F) {
        if (auto k = key_for_char(static_cast<char>(key.sym))) {
            text_taken_ = true;
            // Ctrl+A: scan 0x1D and control character 0x01 make 0x1D01.
            u16 code = static_cast<u16>(k->key.scan << 8 | key_character(k->key, bits));
            return {KeyEvent{code, bits}};
        }
    }
    return {};
}

void SdlKeyTranslator::key_up() { text_taken_ = false; }

std::vector<KeyEvent> SdlKeyTranslator::text_input(const char* utf8, Uint16 mod) {
    std::vector<KeyEvent> events;
    // Drops one text event at most; the mark is used up here.
    if (text_taken_) {
        text_taken_ = false;
        return events;
    }
    u8 bits = shift_bits(mod);
    for (const char* p = utf8; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            // The text already reflects Shift and Caps Lock, so c itself goes into the code: "A"
            // gives 0x1D41. Characters that no key types are skipped.
            if (auto k = key_for_char(static_cast<char>(c)))
                events.push_back(KeyEvent{static_cast<u16>(k->key.scan << 8 | c), bits});
            continue;
        }
        // A run of non-ASCII text converts as a whole.
        const char* end = p;
        while (*end && static_cast<unsigned char>(*end) >= 0x80) ++end;
        // A double-byte character becomes two events, lead byte first.
        for (char b : utf8_to_sjis(std::string(p, end)))
            events.push_back(KeyEvent{static_cast<u16>(SCAN_TEXT << 8 | static_cast<u8>(b)), bits});
        // Stops on the run's last byte because the loop's ++p steps past it.
        p = end - 1;
    }
    return events;
}
