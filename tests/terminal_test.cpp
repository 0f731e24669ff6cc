#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/terminal.h"

namespace {

std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(Terminal, ShiftJisToUtf8) {
    struct Case {
        std::string sjis;
        std::string utf8;
    };
    const Case cases[] = {
        {"\\special{pa 0 0}%", "\\special{pa 0 0}%"},  // 5Ch stays a backslash
        {"\xB1\xDF", utf8(u8"ｱﾟ")},                      // half-width katakana
        {"\x81\x40", utf8(u8"\u3000")},
        {"\x87\x40", utf8(u8"①")},                     // a code only CP932 has
        {"a\x80" "b", utf8(u8"a\uFFFDb")},               // no character at 80h
        {"ab\x82", utf8(u8"ab\uFFFD")},                  // a lead byte cut off at the end
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(sjis_to_utf8(c.sjis), c.utf8) << c.utf8;
}

TEST(Terminal, Utf8ToShiftJis) {
    EXPECT_EQ(utf8_to_sjis(utf8(u8"ﾌｧｲﾙ①")), "\xCC\xA7\xB2\xD9\x87\x40");
    // euro sign and an emoji, as UTF-8 bytes: no Shift JIS form, dropped
    EXPECT_EQ(utf8_to_sjis("a\xE2\x82\xAC" "b\xF0\x9F\x98\x80" "c"), "abc");
    EXPECT_EQ(utf8_to_sjis("x\xC3"), "x");               // a cut-off sequence
    EXPECT_EQ(utf8_to_sjis("\xE3" "A\xC3" "b"), "Ab");    // a broken one keeps what follows
}

TEST(Terminal, YesNoAnswers) {
    struct Case {
        const char* typed;
        int answer;
    };
    const Case cases[] = {
        {"y\n", 1}, {"Y\n", 1}, {"\n", 1}, {"yes\n", 1},
        {"n\n", 0}, {" y\n", 0}, {"", 0},  // end of input counts as no
    };
    for (const Case& c : cases) {
        std::FILE* in = std::tmpfile();
        std::FILE* out = std::tmpfile();
        ASSERT_TRUE(in && out);
        std::fputs(c.typed, in);
        std::rewind(in);
        EXPECT_EQ(terminal_ask_yes_no("\x82\xA0?", in, out), c.answer) << c.typed;
        std::rewind(out);
        char shown[16] = {};
        std::fgets(shown, sizeof shown, out);
        EXPECT_EQ(std::string(shown).substr(0, 4), utf8(u8"あ?")) << c.typed;
        std::fclose(in);
        std::fclose(out);
    }
}

}  // namespace
