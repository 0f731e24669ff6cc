/*
 * Checks that a text window hides what lies under it, keeps its output inside its text area, and
 * puts the screen back on closing. A typical test fills the background, takes a CellSnapshot,
 * opens and uses a window, and compares cells against the snapshot. win_open, draw_frame and the
 * locate calls count columns and rows from 1, while code_at, attr_at and the snapshot arrays count
 * from 0, so a window opened at 10, 5 has its corner in cell 9, 4. Everything works on one shared
 * machine state, which also holds the current attribute and view, so the order of calls within a
 * test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "pc98/machine.h"
#include "pc98/text_screen.h"
#include "pc98/text_window.h"
#include "text_grid.h"

namespace {

// The machine outlives a single test, so it is reset on both sides: no test inherits cells, view
// or attribute from an earlier one, and none leaves them behind.
struct TextWindowTest : ::testing::Test {
    void SetUp() override { reset_machine(); }
    void TearDown() override { reset_machine(); }
};

// Every row full of double-width characters in columns 0-1, 2-3, ...: even rows written by
// txt_puts, odd rows by view_puts, so both encodings of the right halves are on screen.
void fill_double_width() {
    // 40 characters of two columns each fill the 80 columns exactly, so a character starts at each
    // even 0-based column.
    const std::string row = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり";
    for (int r = 0; r < TEXT_ROWS; ++r) {
        // Runs through 1 to 7 and starts again, so neighbouring rows differ in attribute and a row
        // restored to the wrong place shows up.
        txt_set_attr(1 + r % 7);
        if (r % 2 == 0) {
            txt_locate(1, r + 1);
            txt_puts(row.c_str());
        } else {
            view_locate(1, r + 1);
            view_puts(row.c_str());
        }
    }
}

// Row of codes with the ruled-line codes as ASCII ('<' '>' corners, '-' '|'), others as bytes.
std::string framed(int row, int first, int last) {
    std::string s;
    for (int c = first; c <= last; ++c) {
        // code_at takes the column first; the snapshot arrays are indexed row first. The rounded
        // corner 0x9C has no case here and would come out as a raw byte.
        switch (code_at(c, row)) {
        case 0x98: s += '<'; break;
        case 0x99: s += '>'; break;
        case 0x9A: s += '{'; break;
        case 0x9B: s += '}'; break;
        case 0x95: s += '-'; break;
        case 0x96: s += '|'; break;
        default: s += static_cast<char>(code_at(c, row) & 0xFF); break;
        }
    }
    return s;
}

TEST_F(TextWindowTest, ClosingRestoresTheScreenExactly) {
    struct Case {
        int x1, y1, x2, y2, flags;
    };
    const Case cases[] = {
        {4, 2, 11, 6, 0},
        {4, 2, 11, 6, WIN_SHADOW},
        {5, 3, 20, 9, WIN_BAND | WIN_SHADOW},
        {1, 1, 80, 25, 0},
        {70, 3, 79, 8, WIN_SHADOW},  // the shadow takes column 80
        {71, 10, 80, 14, WIN_ROUNDED},
        {2, 20, 12, 25, WIN_NO_FRAME},
        {3, 3, 4, 4, 0},  // too small for a frame: nothing drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " flags " << c.flags);
        // All cases share one test body, so SetUp does not run between them and the reset has to
        // be repeated.
        reset_machine();
        fill_double_width();
        txt_set_attr(7);
        const CellSnapshot before;
        TextWindow win;
        // Opening succeeds for the 3,3-4,4 case too: a window too small for its frame still gives
        // a record that can be written to and closed.
        ASSERT_EQ(win_open(win, c.x1, c.y1, c.x2, c.y2, c.flags, 0x27, 0x25, 0x21), 0);
        // Long enough to wrap in the narrow windows, with six line feeds to scroll the low ones
        // and double-width characters at the end, so closing has to undo all three.
        win_puts(win, "some text that runs past the edge\nand more\n\n\n\n\nあいう");
        win_close(win);
        EXPECT_TRUE(CellSnapshot() == before);
        EXPECT_EQ(win.save, nullptr);
        win_close(win);  // a closed record is left alone
        EXPECT_TRUE(CellSnapshot() == before);
    }
}

TEST_F(TextWindowTest, CutDoubleWidthHalvesAreBlankedWhileOpen) {
    fill_double_width();
    const CellSnapshot before;
    TextWindow win;
    win_open(win, 4, 2, 11, 6, 0, 7, 5);  // columns 3 and 10 are right and left halves
    // Window rows 2 to 6 are rows 1 to 5 here. Its columns 4 to 11 are 3 to 10, so the cut
    // characters have their other halves in columns 2 and 11, just outside the frame.
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(code_at(2, r), ' ');  // left half of a character cut by the left edge
        EXPECT_EQ(attr_at(2, r), before.cells.attr[r][2]);
        EXPECT_EQ(code_at(1, r), before.cells.code[r][1]);
        // Only the view's encoding of a right half is recognised at the right edge.
        EXPECT_EQ(code_at(11, r), r % 2 ? ' ' : before.cells.code[r][11]);
        EXPECT_EQ(attr_at(11, r), before.cells.attr[r][11]);
        EXPECT_EQ(code_at(12, r), before.cells.code[r][12]);
    }
    // Row 0 lies above the window, so its character in columns 2-3 is not cut and keeps its left
    // half.
    EXPECT_EQ(code_at(2, 0), before.cells.code[0][2]);
    win_close(win);
    EXPECT_TRUE(CellSnapshot() == before);
}

TEST_F(TextWindowTest, ShadowKeepsCharactersAndTextStaysInsideTheFrame) {
    fill_distinct();
    const CellSnapshot before;
    TextWindow win;
    win_open(win, 10, 5, 20, 9, WIN_SHADOW, 7, 5, 0x21);
    // The record's corner grows by one column and one row to take in the shadow, so the area
    // restored on closing covers it as well.
    EXPECT_EQ(win.x2, 21);
    EXPECT_EQ(win.y2, 10);
    // Without the shadow the frame covers columns 9 to 19 and rows 4 to 8. The shadow is column 20
    // from row 5 and row 9 from column 10: there the attribute changes and the code stays.
    for (int r = 5; r <= 9; ++r) {
        EXPECT_EQ(code_at(20, r), before.cells.code[r][20]) << r;
        EXPECT_EQ(attr_at(20, r), attr_word(0x21)) << r;
    }
    for (int c = 10; c <= 20; ++c) {
        EXPECT_EQ(code_at(c, 9), before.cells.code[9][c]) << c;
        EXPECT_EQ(attr_at(c, 9), attr_word(0x21)) << c;
    }
    EXPECT_EQ(attr_at(20, 4), before.cells.attr[4][20]);  // the shadow starts one row down
    EXPECT_EQ(attr_at(9, 9), before.cells.attr[9][9]);    // and one column right
    EXPECT_EQ(attr_at(9, 4), attr_word(5));
    EXPECT_EQ(attr_at(10, 5), attr_word(7));

    // The text area is 9 columns by 3 rows and the string has 36 characters, four full rows. One
    // scroll drops "abcdefghi"; filling the last cell does not scroll by itself, or "jklmnopqr"
    // would be gone too.
    win_puts(win, "abcdefghijklmnopqrstuvwxyz0123456789");
    EXPECT_EQ(framed(4, 9, 19), "<--------->");
    EXPECT_EQ(framed(5, 9, 19), "|jklmnopqr|");
    EXPECT_EQ(framed(6, 9, 19), "|stuvwxyz0|");
    EXPECT_EQ(framed(7, 9, 19), "|123456789|");
    EXPECT_EQ(framed(8, 9, 19), "{---------}");
    for (int r = 5; r <= 9; ++r) EXPECT_EQ(code_at(20, r), before.cells.code[r][20]) << r;
}

TEST_F(TextWindowTest, LineFeedOnTheLastTextRowScrollsOnlyTheTextArea) {
    fill_distinct();
    TextWindow win;
    win_open(win, 10, 5, 20, 9, 0, 7, 5);
    // Taken after opening, so the comparison below covers the frame as well as the background.
    const CellSnapshot opened;
    // Four lines for three text rows: the third line feed comes on the last row and pushes "a" out
    // at the top.
    win_puts(win, "a\nb\nc\nd");
    EXPECT_EQ(framed(5, 9, 11), "|b ");
    EXPECT_EQ(framed(6, 9, 11), "|c ");
    EXPECT_EQ(framed(7, 9, 11), "|d ");
    EXPECT_EQ(framed(8, 9, 19), "{---------}");
    for (int r = 0; r < TEXT_ROWS; ++r)
        for (int c = 0; c < TEXT_COLUMNS; ++c)
            if (r < 5 || r > 7 || c < 10 || c > 18) {
                ASSERT_EQ(code_at(c, r), opened.cells.code[r][c]) << c << "," << r;
            }
}

TEST_F(TextWindowTest, FrameKinds) {
    struct Case {
        int flags;
        u16 corner;
        int corner_colour;
        int text_column, text_row;  // 0-based cell the first output lands in
    };
    // A band has blanks for its border but still takes one cell on each side, so text starts at
    // 10, 5. With no frame the text area begins in the corner cell itself, which then holds the
    // "T" in the text colour.
    const Case cases[] = {
        {0, 0x98, 5, 10, 5},
        {WIN_ROUNDED, 0x9C, 5, 10, 5},
        {WIN_BAND, ' ', 5, 10, 5},
        {WIN_NO_FRAME, 'T', 7, 9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        reset_machine();
        TextWindow win;
        win_open(win, 10, 5, 20, 9, c.flags, 7, 5);
        win_puts(win, "T");
        EXPECT_EQ(code_at(9, 4), c.corner);
        EXPECT_EQ(attr_at(9, 4), attr_word(c.corner_colour));
        EXPECT_EQ(code_at(c.text_column, c.text_row), 'T');
        EXPECT_EQ(attr_at(c.text_column, c.text_row), attr_word(7));
        EXPECT_EQ(attr_at(14, 6), attr_word(7));
        // The first column right of the window still holds the zero of the reset screen.
        EXPECT_EQ(code_at(20, 4), 0);
        win_close(win);
    }
}

TEST_F(TextWindowTest, DrawFrameRejectsSmallFrames) {
    fill_distinct();
    const CellSnapshot before;
    // Two columns or two rows leave no room between the borders; three columns, as in the accepted
    // call below, are enough.
    EXPECT_EQ(draw_frame(1, 1, 2, 5, 0, 7, 5, 0), -1);
    EXPECT_EQ(draw_frame(1, 1, 5, 2, 0, 7, 5, 0), -1);
    EXPECT_EQ(draw_frame(1, 1, 3, 4, WIN_SHADOW, 7, 5, 1), 0);
    EXPECT_FALSE(CellSnapshot() == before);
    EXPECT_EQ(txt_get_attr(), 5);  // the last colour used stays current
}

TEST_F(TextWindowTest, TitlesAreCutAndPlaced) {
    struct Case {
        int where, align;
        const char* text;
        int row;
        const char* frame_row;  // columns 9-14
    };
    // The window is six columns wide, which leaves four cells between the corners. A centred title
    // puts half of the spare cells, rounded down, on its left: "ABC" has one spare, so none go
    // left and one goes right.
    const Case cases[] = {
        {0, 0, "ABCDEFG", 4, "<ABCD>"},
        {0, 0, "AB", 4, "<-AB->"},
        {0, 0, "ABC", 4, "<ABC->"},
        {0, -1, "AB", 4, "<AB-->"},
        {0, 1, "AB", 4, "<--AB>"},
        {1, 0, "AB", 8, "{-AB-}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.where << " " << c.align << " " << c.text);
        reset_machine();
        TextWindow win;
        win_open(win, 10, 5, 15, 9, 0, 7, 5);
        win_title(win, c.where, c.align, 0x24, c.text);
        EXPECT_EQ(framed(c.row, 9, 14), c.frame_row);
        EXPECT_EQ(txt_get_attr(), 0x24);
        win_close(win);
    }
}

TEST_F(TextWindowTest, TitleCutInsideADoubleWidthCharacterLeavesNoHalfBehind) {
    TextWindow win;
    win_open(win, 10, 5, 15, 9, 0, 7, 5);
    win_title(win, 0, 0, 0x24, "ABCあ");  // room for four bytes: the cut falls inside "あ"
    EXPECT_EQ(framed(4, 9, 14), "<ABC >");
    // Nothing of the cut character is left waiting to pair with the next output.
    txt_locate(1, 1);
    txt_puts("Z");
    EXPECT_EQ(code_at(0, 0), 'Z');
    EXPECT_EQ(code_at(1, 0), 0);
    win_close(win);
}

TEST_F(TextWindowTest, WindowKeepsItsCursorAndAttributeBetweenCalls) {
    txt_set_attr(6);
    TextWindow win;
    win_open(win, 10, 5, 30, 10, 0, 7, 5);
    // Set again after opening, so that the check for 6 further down concerns the output calls
    // alone.
    txt_set_attr(6);
    win_puts(win, "ab");
    win_set_attr(win, 0x25);
    EXPECT_EQ(win_printf(win, "%d", 12), 2);
    EXPECT_EQ(framed(5, 10, 13), "ab12");
    EXPECT_EQ(attr_at(11, 5), attr_word(7));
    EXPECT_EQ(attr_at(12, 5), attr_word(0x25));
    // The text area starts at column 10 and four characters were written, two by each call.
    EXPECT_EQ(machine().text.cursor_column, 14);
    // The screen's own view comes back after each window operation.
    EXPECT_EQ(current_view().left, 0);
    EXPECT_EQ(current_view().right, 79);
    EXPECT_EQ(current_view().bottom, 24);
    EXPECT_EQ(txt_get_attr(), 6);

    // Window positions count from 1 inside the text area, so 3, 2 is column 10 + 2 and row 5 + 1.
    win_locate(win, 3, 2);
    EXPECT_EQ(machine().text.cursor_column, 12);
    EXPECT_EQ(machine().text.cursor_row, 6);
    win_locate(win, 99, 99);  // clamped to the text area, not the frame
    win_puts(win, "Z");
    EXPECT_EQ(code_at(28, 8), 'Z');
    EXPECT_EQ(code_at(29, 8), 0x96);

    // Clearing fills the text area with spaces in the window's current attribute, 0x25 by now, and
    // sends its cursor home, where "c" lands next.
    win_clear(win);
    EXPECT_EQ(framed(5, 10, 13), "    ");
    EXPECT_EQ(code_at(28, 8), ' ');
    EXPECT_EQ(attr_at(10, 5), attr_word(0x25));
    win_puts(win, "c");
    EXPECT_EQ(code_at(10, 5), 'c');
    win_close(win);
}

TEST_F(TextWindowTest, ClosingOrder) {
    fill_distinct();
    const CellSnapshot before;
    {
        TextWindow a, b;
        win_open(a, 5, 3, 30, 12, 0, 7, 5);
        win_open(b, 20, 8, 45, 18, WIN_SHADOW, 6, 5, 1);
        // Last opened, first closed: b gives back the part of a it covered, then a gives back the
        // background.
        win_close(b);
        win_close(a);
        EXPECT_TRUE(CellSnapshot() == before);
    }
    {
        TextWindow a, b;
        win_open(a, 5, 3, 30, 12, 0, 7, 5);
        win_open(b, 20, 8, 45, 18, WIN_SHADOW, 6, 5, 1);
        // Closing a first also puts background over the part of b that overlaps it. The corner at
        // 29, 2 lies above b, so it stays restored when b closes.
        win_close(a);
        win_close(b);
        // b saved a's right edge and brings it back.
        EXPECT_EQ(code_at(29, 9), 0x96);
        EXPECT_EQ(code_at(29, 2), before.cells.code[2][29]);
    }
}

}  // namespace
