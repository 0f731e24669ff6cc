#include <gtest/gtest.h>

#include <cstring>

#include "pc98/font.h"

namespace {

int dots(const u8* glyph, int bytes) {
    int n = 0;
    for (int i = 0; i < bytes; ++i) n += __builtin_popcount(glyph[i]);
    return n;
}

TEST(Font, DoubleWidthGlyphsWithTheirFallback) {
    struct Case {
        u16 jis;
        bool present;
    } cases[] = {
        {0x2422, true},   // hiragana
        {0x3021, true},   // first kanji of level 1
        {0x7421, true},   // last row of level 2
        {0x2D21, true},   // NEC special row (circled one), only in the fallback
        {0x2921, false},  // an empty row
        {0x2120, false},  // cell byte below the table
        {0x7F21, false},  // row above the table
        {0x0041, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(has_glyph_16x16(c.jis), c.present) << std::hex << c.jis;
        EXPECT_EQ(dots(glyph_16x16(c.jis), 32) > 0, c.present) << std::hex << c.jis;
    }
    // Different characters get different glyphs.
    EXPECT_NE(std::memcmp(glyph_16x16(0x2422), glyph_16x16(0x2424), 32), 0);
}

TEST(Font, SingleByteAndSmallSets) {
    for (u8 code : {u8('A'), u8('\\'), u8(0xB1), u8(0xDF), u8(0x87), u8(0x8F), u8(0x9F), u8(0xE0), u8(0xE2)})
        EXPECT_GT(dots(glyph_8x16(code), 16), 0) << std::hex << int(code);
    EXPECT_EQ(dots(glyph_8x16(' '), 16), 0);
    EXPECT_EQ(dots(glyph_8x16(0xA0), 16), 0);
    EXPECT_EQ(dots(glyph_8x16(0x87), 16), 8 * 16);  // the full block
    for (u8 digit = '0'; digit <= '9'; ++digit) EXPECT_GT(dots(glyph_8x8(digit), 8), 4) << digit;
    EXPECT_NE(std::memcmp(glyph_8x8('1'), glyph_8x8('7'), 8), 0);
}

}  // namespace
