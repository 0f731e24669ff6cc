/*
 * Checks how text cells, graphics planes, palette and cursor are merged into one frame of RGB
 * pixels. The tests share the global machine: the fixture resets it and opens the graphics, a test
 * writes cells and dots, and a compose call turns that state into pixels read back with at.
 * gr_screen picks both the plane that gr_pset draws in and the planes shown, so it has to come
 * before the drawing or composing it is meant for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pc98/compose.h"
#include "pc98/font.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "pc98/text_screen.h"

namespace {

constexpr u32 BLACK = 0x000000, WHITE = 0xFFFFFF, RED = 0xFF0000, BLUE = 0x0000FF, GREEN = 0x00FF00,
              CYAN = 0x00FFFF;

struct ComposeTest : ::testing::Test {
    std::vector<u32> frame = std::vector<u32>(SCREEN_WIDTH * SCREEN_HEIGHT);
    void SetUp() override {
        reset_machine();
        graphics_open(2, 1000);
        // Plane 1 is active and all three planes are shown, which is why a lone gr_pset dot comes
        // out red unless a test selects another plane.
        gr_screen(2, 0, 1, 7);
        machine().text.cursor_mode = 0;
    }
    void TearDown() override { reset_machine(); }
    u32 at(int x, int y) const { return frame[y * SCREEN_WIDTH + x]; }
    void compose(bool blink_on = true) { compose_frame(frame.data(), ComposeOptions{blink_on}); }
    void put_cell(int column, int row, u16 code, int colour) {
        machine().text.code[row][column] = code;
        machine().text.attr[row][column] = attr_word(colour);
    }
    // Whether cell (column, row) shows `rgb` exactly where `rows` has dots, and the
    // graphics colour `under` elsewhere.
    void expect_cell(int column, int row, const u8* rows, u32 rgb, u32 under, const char* what) {
        // The leftmost dot is the top bit of the row byte. A failed ASSERT leaves just this
        // helper, so the calling test goes on to its next check.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool on = rows[y] & (0x80 >> x);
                ASSERT_EQ(at(column * 8 + x, row * 16 + y), on ? rgb : under)
                    << what << " at " << x << "," << y;
            }
    }
};

TEST_F(ComposeTest, ReverseCellShowsTheGraphicsThroughTheGlyph) {
    put_cell(2, 1, 'A', 0x27);  // white, reversed
    const u8* a = glyph_8x16('A');
    ASSERT_TRUE(a[8] & 0x40);   // a stroke at (1, 8) of the cell
    gr_pset(2 * 8 + 1, 16 + 8, 7);  // a picture dot under that stroke
    gr_pset(2 * 8 + 0, 16 + 8, 7);  // and one under a clear dot of the glyph
    compose();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool stroke = a[y] & (0x80 >> x);
            const bool picture = y == 8 && x < 2;
            ASSERT_EQ(at(2 * 8 + x, 16 + y), stroke ? (picture ? RED : BLACK) : WHITE) << x << "," << y;
        }
}

TEST_F(ComposeTest, AttributesOfOneCell) {
    const u8* a = glyph_8x16('A');
    struct Case {
        int colour;
        bool blink_on;
        const char* what;
    } cases[] = {{0x05, true, "cyan"},        {0x45, true, "underline"}, {0x85, true, "vertical line"},
                 {0x15, true, "blink shown"}, {0x15, false, "blink off"}};
    for (const Case& c : cases) {
        put_cell(5, 3, 'A', c.colour);
        compose(c.blink_on);
        u8 rows[16];
        for (int r = 0; r < 16; ++r) {
            rows[r] = c.blink_on ? a[r] : 0;
            if (c.colour & 0x80) rows[r] |= 0x80;
        }
        if (c.colour & 0x40) rows[15] = 0xFF;
        expect_cell(5, 3, rows, CYAN, BLACK, c.what);
    }
    // Secret: the visible bit clear hides the cell, reverse included.
    put_cell(5, 3, 'A', 0x25);
    machine().text.attr[3][5] &= ~1;
    compose();
    const u8 none[16] = {};
    expect_cell(5, 3, none, CYAN, BLACK, "secret");
}

TEST_F(ComposeTest, DoubleWidthHalvesInBothEncodings) {
    const u16 jis = 0x2422;  // the left cell holds cell byte high, row byte - 20h low
    // 0x2422 becomes 0x2204: 22h moves to the high byte and 24h - 20h = 4 to the low one. The
    // right half is then 0x2284 in one encoding and 0xA204 in the other.
    const u16 left = static_cast<u16>((jis & 0xFF) << 8 | ((jis >> 8) - 0x20));
    put_cell(10, 0, left, 7);
    put_cell(11, 0, static_cast<u16>(left | 0x0080), 7);  // as txt_putc writes the right half
    put_cell(20, 0, left, 7);
    put_cell(21, 0, static_cast<u16>(left + 0x8000), 7);  // as view_putc writes it
    compose();
    const u8* g = glyph_16x16(jis);
    u8 l[16], r[16];
    for (int i = 0; i < 16; ++i) {
        l[i] = g[2 * i];
        r[i] = g[2 * i + 1];
    }
    for (int column : {10, 20}) {
        expect_cell(column, 0, l, WHITE, BLACK, "left half");
        expect_cell(column + 1, 0, r, WHITE, BLACK, "right half");
    }
}

TEST_F(ComposeTest, PlanesThroughTheDisplayMaskAndPalette) {
    for (int p = 0; p < PLANE_COUNT; ++p) {
        gr_screen(2, 0, p, 7);
        gr_pset(100 + p, 200, 7);
        gr_pset(110, 200, 7);  // all three planes: white
    }
    compose();
    EXPECT_EQ(at(100, 200), BLUE);
    EXPECT_EQ(at(101, 200), RED);
    EXPECT_EQ(at(102, 200), GREEN);
    EXPECT_EQ(at(110, 200), WHITE);
    // The dots stay in the planes. Mask 2 is bit 1, so the white dot at 110 keeps just its red
    // part and the blue dot at 100 vanishes.
    gr_screen(2, 0, 0, 2);  // only plane 1 shown
    compose();
    EXPECT_EQ(at(100, 200), BLACK);
    EXPECT_EQ(at(110, 200), RED);
    gr_screen(2, 2, 0, 0);  // graphics hidden, text still shown
    put_cell(0, 0, 0x87, 7);  // full block
    compose();
    EXPECT_EQ(at(110, 200), BLACK);
    EXPECT_EQ(at(3, 3), WHITE);
    gr_screen(3, 0, 0, 1);
    // The dot at 110 is set in all three planes and so takes its colour from entry 7. The red
    // digit F widens to FF.
    gr_palette(7, 0x0F0);  // 0xGRB: red only
    compose();
    EXPECT_EQ(at(110, 200), RED);
}

TEST_F(ComposeTest, TextCursorFollowsItsMode) {
    put_cell(4, 2, ' ', 7);
    machine().text.cursor_column = 4;
    machine().text.cursor_row = 2;
    struct Case {
        int mode;
        bool blink_on;
        bool shown;
    } cases[] = {{0, true, false}, {2, true, true}, {2, false, false}, {3, false, true}, {1, true, false}};
    for (const Case& c : cases) {
        machine().text.cursor_mode = c.mode;
        compose(c.blink_on);
        // The cell holds a space, so white at (36, 40) can come just from the cursor. Mode 2
        // follows the blink phase, mode 3 is shown even in its off phase, and 0 and 1 show
        // nothing.
        EXPECT_EQ(at(4 * 8 + 4, 2 * 16 + 8), c.shown ? WHITE : BLACK) << c.mode << " " << c.blink_on;
    }
}

TEST_F(ComposeTest, OnePlaneAlone) {
    gr_screen(2, 0, 2, 7);
    gr_pset(7, 9, 7);
    compose_plane(2, frame.data());
    EXPECT_EQ(at(7, 9), WHITE);
    EXPECT_EQ(at(8, 9), BLACK);
    // The same frame is reused, so an empty plane has to write black over the earlier dot. That
    // dot was white, not the green of plane 2, because a single plane is shown without the palette
    // colours.
    compose_plane(1, frame.data());
    EXPECT_EQ(at(7, 9), BLACK);
}

}  // namespace
