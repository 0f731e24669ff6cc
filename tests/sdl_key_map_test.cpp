/*
 * Checks the translation of SDL key presses and text input into PC-98 key events, without opening
 * a window. SdlKeyTranslator has two inputs: key_down answers at once for named keys and for
 * letters held with Ctrl or Alt, while plain typing gives nothing until text_input brings the
 * characters. A press that already gave its character leaves a mark in the translator, so that the
 * text following it is not typed twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/sdl_key_map.h"

namespace {

SDL_Keysym keysym(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym k{};
    k.sym = sym;
    k.mod = mod;
    return k;
}

std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Both ranges are given with their ends, so lists of different lengths compare as unequal instead
// of being read past the shorter one.
bool same(const std::vector<KeyEvent>& a, const std::vector<KeyEvent>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const KeyEvent& x, const KeyEvent& y) {
        return x.code == y.code && x.shift == y.shift;
    });
}

std::string describe(const std::vector<KeyEvent>& events) {
    std::string out;
    char buf[24];
    for (const KeyEvent& e : events) {
        std::snprintf(buf, sizeof buf, "%04X/%d ", e.code, e.shift);
        out += buf;
    }
    return out;
}

TEST(SdlKeyMap, KeyPressesGivePc98Events) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        std::vector<KeyEvent> events;
    };
    // An event is a code and its shift bits. Down with Shift and Caps Lock gives 0x3D00 with 1 + 2
    // = 3; Ctrl+Q gives 0x1011, whose low byte 0x11 is the control character, with shift 0x10.
    const Case cases[] = {
        {SDLK_F1, KMOD_NONE, {{0x6200, 0}}},
        {SDLK_F10, KMOD_NONE, {{0x6B00, 0}}},
        {SDLK_F11, KMOD_NONE, {}},
        {SDLK_PAGEDOWN, KMOD_NONE, {{0x3600, 0}}},
        {SDLK_PAGEUP, KMOD_NONE, {{0x3700, 0}}},
        {SDLK_HOME, KMOD_NONE, {{0x3E00, 0}}},
        {SDLK_END, KMOD_NONE, {{0x3F00, 0}}},
        {SDLK_ESCAPE, KMOD_NONE, {{0x001B, 0}}},
        {SDLK_RETURN, KMOD_NONE, {{0x1C0D, 0}}},
        {SDLK_KP_ENTER, KMOD_NONE, {{0x1C0D, 0}}},
        {SDLK_TAB, KMOD_NONE, {{0x0F09, 0}}},
        {SDLK_BACKSPACE, KMOD_NONE, {{0x0E08, 0}}},
        {SDLK_UP, KMOD_NONE, {{0x3A00, 0}}},
        {SDLK_LEFT, KMOD_NONE, {{0x3B00, 0}}},
        {SDLK_RIGHT, KMOD_LSHIFT, {{0x3C00, 1}}},
        {SDLK_DOWN, KMOD_LSHIFT | KMOD_CAPS, {{0x3D00, 3}}},
        {SDLK_q, KMOD_LCTRL, {{0x1011, 0x10}}},
        {SDLK_SPACE, KMOD_RCTRL, {{0x3420, 0x10}}},
        {SDLK_l, KMOD_LALT, {{0x256C, 0x08}}},
        {SDLK_m, KMOD_LALT | KMOD_LSHIFT, {{0x2F4D, 0x09}}},
        // Typing keys alone or with Shift wait for their text.
        {SDLK_a, KMOD_NONE, {}},
        {SDLK_a, KMOD_LSHIFT, {}},
        {SDLK_SPACE, KMOD_NONE, {}},
        {SDLK_LSHIFT, KMOD_LSHIFT, {}},
    };
    for (const Case& c : cases) {
        // The translator remembers the previous press, so a new one per case keeps the cases
        // independent.
        SdlKeyTranslator t;
        auto got = t.key_down(keysym(c.sym, c.mod));
        EXPECT_TRUE(same(got, c.events)) << SDL_GetKeyName(c.sym) << ": " << describe(got);
    }
}

TEST(SdlKeyMap, TextInputTypesThroughThePc98Keys) {
    struct Case {
        std::string text;
        Uint16 mod;
        std::vector<KeyEvent> events;
    };
    // ASCII characters get the code of their PC-98 key, but Japanese text comes as Shift JIS
    // bytes, one event per byte under a high byte of 0x80. The kanji in the last case is 0x8A
    // 0xBF, hence 0x808A followed by 0x80BF.
    const Case cases[] = {
        {"a", KMOD_NONE, {{0x1D61, 0}}},
        {"M", KMOD_LSHIFT, {{0x2F4D, 1}}},
        {"M", KMOD_CAPS, {{0x2F4D, 2}}},
        {" ", KMOD_NONE, {{0x3420, 0}}},
        {"@", KMOD_LSHIFT, {{0x1A40, 1}}},
        {u8s(u8"あ"), KMOD_NONE, {{0x8082, 0}, {0x80A0, 0}}},
        {u8s(u8"ｱ"), KMOD_NONE, {{0x80B1, 0}}},
        {u8s(u8"x漢"), KMOD_NONE, {{0x2A78, 0}, {0x808A, 0}, {0x80BF, 0}}},
    };
    for (const Case& c : cases) {
        SdlKeyTranslator t;
        auto got = t.text_input(c.text.c_str(), c.mod);
        EXPECT_TRUE(same(got, c.events)) << c.text << ": " << describe(got);
    }
}

TEST(SdlKeyMap, AKeyPressThatGaveItsCharacterDropsTheTextAfterIt) {
    SdlKeyTranslator t;
    EXPECT_EQ(t.key_down(keysym(SDLK_l, KMOD_LALT)).size(), 1u);
    EXPECT_TRUE(t.text_input("l", KMOD_LALT).empty());
    t.key_up();
    // The next plain key is not swallowed.
    EXPECT_TRUE(t.key_down(keysym(SDLK_x)).empty());
    EXPECT_EQ(t.text_input("x", KMOD_NONE).size(), 1u);
    // A named key in between clears the mark too.
    EXPECT_EQ(t.key_down(keysym(SDLK_q, KMOD_LCTRL)).size(), 1u);
    // Return gives an event as well, yet the "y" after it is still typed: the mark left by Ctrl+Q
    // is gone and Return leaves none.
    EXPECT_EQ(t.key_down(keysym(SDLK_RETURN)).size(), 1u);
    EXPECT_EQ(t.text_input("y", KMOD_NONE).size(), 1u);
}

TEST(SdlKeyMap, ShiftBits) {
    EXPECT_EQ(shift_bits(KMOD_LSHIFT | KMOD_CAPS), 3);
    EXPECT_EQ(shift_bits(KMOD_RALT), 0x08);
    // Ctrl is 0x10 and Shift 0x01 whichever side is pressed, so the two together make 0x11.
    EXPECT_EQ(shift_bits(KMOD_LCTRL | KMOD_RSHIFT), 0x11);
    EXPECT_EQ(shift_bits(KMOD_NUM), 0);
}

}  // namespace
