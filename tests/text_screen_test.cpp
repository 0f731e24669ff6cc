/*
 * Checks text output by writing through the txt_ and view_ calls and then reading the code and
 * attribute cells, the cursors and the wrap flag out of the shared machine state. The screen and
 * the view are two writers over the same cells, with separate cursors and separate pending lead
 * bytes. Positions passed to the calls count from 1, while the cell helpers and the view's stored
 * edges count from 0. A '.' in an expected row is a cell still zero since the reset, whereas a
 * space was really written or cleared. As the state is global, the fixture resets it round each
 * test, and several tables reset it again for each case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pc98/machine.h"
#include "pc98/text_screen.h"
#include "text_grid.h"

namespace {

// JIS X 0208 code of あ is 2422h: left cell 2204h, right half 2284h (screen) or A204h (view).
constexpr u16 A_LEFT = 0x2204, A_RIGHT_SCREEN = 0x2284, A_RIGHT_VIEW = 0xA204;

// The reset afterwards matters as much as the one before: the machine outlives the fixture, and
// other tests in the same program would otherwise inherit its cells, colours and pending bytes.
struct TextScreenTest : ::testing::Test {
    void SetUp() override { reset_machine(); }
    void TearDown() override { reset_machine(); }
};

// Edges are 0-based and inclusive, so (10, 5, 13, 6) is 4 columns by 2 rows. The cursor goes to
// the top left with no wrap pending, as leftovers from earlier output could scroll the view at its
// first byte.
void set_view(int left, int top, int right, int bottom) {
    TextView& v = current_view();
    v.left = static_cast<i16>(left);
    v.top = static_cast<i16>(top);
    v.right = static_cast<i16>(right);
    v.bottom = static_cast<i16>(bottom);
    v.cursor_column = v.left;
    v.cursor_row = v.top;
    v.wrap_pending = 0;
}

// Filling the 80th column only marks the wrap and leaves the cursor on column 79; otherwise a full
// bottom line could not be shown without losing the top row. The next byte first scrolls, then
// lands in column 0.
TEST_F(TextScreenTest, FullLastRowWaitsForTheNextByteToScroll) {
    txt_locate(1, 24);
    txt_puts("above");
    txt_locate(1, 25);
    const std::string full(80, 'x');
    txt_puts(full.c_str());
    EXPECT_EQ(row_bytes(23, 0, 4), "above");  // no scroll yet
    EXPECT_EQ(row_bytes(24), full);
    EXPECT_EQ(machine().txt.cursor_column, 79);
    EXPECT_EQ(machine().text.cursor_column, 79);
    EXPECT_TRUE(machine().txt.wrap_pending);

    txt_puts("Z");
    EXPECT_EQ(row_bytes(22, 0, 4), "above");
    EXPECT_EQ(row_bytes(23), full);
    EXPECT_EQ(row_bytes(24, 0, 1), "Z ");
    EXPECT_EQ(machine().txt.cursor_column, 1);
    EXPECT_EQ(machine().txt.cursor_row, 24);
}

// The pending wrap is carried out before the line feed acts. The x row therefore moves from row 24
// to 23 for the wrap and to 22 for the line feed, leaving two blank rows below it.
TEST_F(TextScreenTest, LineFeedWhileWrapPendingScrollsTwice) {
    txt_set_attr(6);
    txt_locate(1, 25);
    txt_puts(std::string(80, 'x').c_str());
    txt_puts("\n");
    EXPECT_EQ(row_bytes(22), std::string(80, 'x'));
    EXPECT_EQ(row_bytes(23), std::string(80, ' '));
    EXPECT_EQ(row_bytes(24), std::string(80, ' '));
    EXPECT_EQ(attr_at(0, 24), attr_word(6));  // cleared in the current attribute
    EXPECT_EQ(machine().txt.cursor_column, 0);
    EXPECT_FALSE(machine().txt.wrap_pending);
}

TEST_F(TextScreenTest, ControlCharacters) {
    struct Case {
        const char* text;
        const char* row;  // columns 0-9 of row 0 afterwards
        int column;
        int bells;
    };
    // Bytes 0Bh and 0Ch take no cell, and a backspace in column 0 stays there. A tab writes spaces
    // up to the next multiple of 8: after "abc" it fills columns 3 to 7, so the bar lands in
    // column 8. The first literal is split because the c would otherwise be read as part of the
    // hex escape.
    const Case cases[] = {
        {"ab\x0B\x0C" "c", "abc.......", 3, 0},
        {"\bab\b\bX", "Xb........", 1, 0},
        {"abc\t|", "abc     |.", 9, 0},
        {"\t\t", "          ", 16, 0},
        {"abc\rX", "Xbc.......", 1, 0},
        {"a\ab", "ab........", 2, 1},
        {"\x01\x7F\xA1\xFD", "\x01\x7F\xA1\xFD......", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        reset_machine();
        txt_puts(c.text);
        EXPECT_EQ(row_bytes(0, 0, 9), c.row);
        EXPECT_EQ(machine().txt.cursor_column, c.column);
        EXPECT_EQ(machine().txt.cursor_row, 0);
        EXPECT_EQ(machine().bell_count, c.bells);
    }
}

// A lead byte writes nothing and moves nothing until its trail arrives. It also survives the
// txt_locate in between, which is needed here to bring the screen cursor back after the view's
// output.
TEST_F(TextScreenTest, LeadByteWaitsForItsTrailAcrossCalls) {
    txt_puts("\x82");
    EXPECT_EQ(code_at(0, 0), 0);
    EXPECT_EQ(machine().txt.cursor_column, 0);
    view_puts("v");  // the view keeps its own pending byte
    EXPECT_EQ(code_at(0, 0), 'v');
    txt_locate(1, 1);
    txt_puts("\xA0");
    EXPECT_EQ(code_at(0, 0), A_LEFT);
    EXPECT_EQ(code_at(1, 0), A_RIGHT_SCREEN);
    EXPECT_EQ(machine().txt.cursor_column, 2);

    // The view's cursor still stands behind its own "v", so this character starts in column 1
    // although the screen cursor is at 2. The right half gets a different code from each of the
    // two writers.
    view_puts("\x82");
    view_puts("\xA0");
    EXPECT_EQ(code_at(1, 0), A_LEFT);
    EXPECT_EQ(code_at(2, 0), A_RIGHT_VIEW);
}

// A character is never split over two rows: column 79 stays untouched and both halves go to the
// start of the next row. On the bottom row that move costs a scroll, which pushes "top" off and
// lifts the earlier character from row 3 to row 2.
TEST_F(TextScreenTest, DoubleWidthInTheLastColumnMovesToTheNextLineWhole) {
    txt_puts("top");
    txt_locate(80, 3);
    txt_puts("あ");
    EXPECT_EQ(code_at(79, 2), 0);
    EXPECT_EQ(code_at(0, 3), A_LEFT);
    EXPECT_EQ(code_at(1, 3), A_RIGHT_SCREEN);

    txt_locate(80, 25);
    txt_puts("あ");  // on the last row the screen scrolls first
    EXPECT_EQ(row_bytes(0, 0, 2), "...");
    EXPECT_EQ(code_at(0, 2), A_LEFT);
    EXPECT_EQ(code_at(0, 24), A_LEFT);
    EXPECT_EQ(code_at(1, 24), A_RIGHT_SCREEN);
    EXPECT_EQ(machine().txt.cursor_column, 2);
}

// Columns 78 and 79 are just enough, so the character stays on its row and the wrap is only
// marked, as for a single byte in the last column.
TEST_F(TextScreenTest, DoubleWidthEndingInTheLastColumnLeavesWrapPending) {
    txt_locate(79, 25);
    txt_puts("あ");
    EXPECT_EQ(code_at(78, 24), A_LEFT);
    EXPECT_EQ(machine().txt.cursor_column, 79);
    EXPECT_TRUE(machine().txt.wrap_pending);
}

TEST_F(TextScreenTest, ViewWrapsAndScrollsInsideItself) {
    // Neighbouring cells differ after this, so a scroll that reached beyond the view would show up
    // in the comparison with the snapshot below.
    fill_distinct();
    const CellSnapshot before;
    set_view(10, 5, 13, 6);  // 4 columns, 2 rows
    txt_set_attr(5);
    view_puts("abcdefgh");
    EXPECT_EQ(row_bytes(5, 10, 13), "abcd");
    EXPECT_EQ(row_bytes(6, 10, 13), "efgh");
    EXPECT_TRUE(current_view().wrap_pending);
    view_puts("\x82\xA0");  // scrolls for the wrap, then fits at the left
    EXPECT_EQ(row_bytes(5, 10, 13), "efgh");
    EXPECT_EQ(code_at(10, 6), A_LEFT);
    EXPECT_EQ(code_at(11, 6), A_RIGHT_VIEW);
    view_puts("i");
    view_puts("あ");  // in the right column: next line, which scrolls the view
    EXPECT_EQ(code_at(10, 5), A_LEFT);
    EXPECT_EQ(row_bytes(5, 12, 13), "i ");
    EXPECT_EQ(code_at(10, 6), A_LEFT);
    EXPECT_EQ(code_at(11, 6), A_RIGHT_VIEW);
    EXPECT_EQ(row_bytes(6, 12, 13), "  ");
    // This cell was blanked by the scroll rather than written, and it still takes the current
    // colour.
    EXPECT_EQ(attr_at(13, 6), attr_word(5));
    // Nothing outside the view moved.
    for (int r = 0; r < TEXT_ROWS; ++r)
        for (int c = 0; c < TEXT_COLUMNS; ++c)
            if (r < 5 || r > 6 || c < 10 || c > 13) {
                ASSERT_EQ(code_at(c, r), before.cells.code[r][c]) << c << "," << r;
                ASSERT_EQ(attr_at(c, r), before.cells.attr[r][c]) << c << "," << r;
            }
    // The screen and hardware cursor follow the view cursor.
    EXPECT_EQ(machine().text.cursor_column, current_view().cursor_column);
    EXPECT_EQ(machine().text.cursor_row, 6);
}

TEST_F(TextScreenTest, ViewControlCharactersStayInsideTheView) {
    set_view(20, 2, 39, 4);
    // Backspace at the view's left edge does nothing, both at the start and after the carriage
    // return, so Y replaces the first of the tab's spaces. The line feed also returns to the
    // view's left column, which puts Z in column 20.
    view_puts("\b\tX\r\bY\nZ");
    // The tab counts from the view's left column as column 1: 7 spaces first.
    EXPECT_EQ(row_bytes(2, 20, 28), "Y      X.");
    EXPECT_EQ(row_bytes(3, 20, 21), "Z.");
    EXPECT_EQ(code_at(19, 2), 0);
}

// Positions are relative to the view and count from 1: (3, 2) becomes column 10 + 2 = 12 and row 5
// + 1 = 6. Values outside are pulled to the nearest edge, column and row separately, so (200, -1)
// ends at (19, 5).
TEST_F(TextScreenTest, ViewLocateClampsToTheViewEdges) {
    set_view(10, 5, 19, 9);
    struct Case {
        int column, row, want_column, want_row;
    };
    const Case cases[] = {
        {1, 1, 10, 5}, {0, 0, 10, 5}, {-3, 2, 10, 6}, {10, 5, 19, 9},
        {11, 6, 19, 9}, {3, 2, 12, 6}, {200, -1, 19, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        // Set on purpose, since moving the cursor has to cancel a wrap that was due at the old
        // position.
        current_view().wrap_pending = 1;
        view_locate(c.column, c.row);
        EXPECT_EQ(current_view().cursor_column, c.want_column);
        EXPECT_EQ(current_view().cursor_row, c.want_row);
        // A row is 80 cells of 2 bytes, hence 160; column 12 of row 6 gives 960 + 24 = 984.
        EXPECT_EQ(current_view().cell_offset, c.want_row * 160 + c.want_column * 2);
        EXPECT_EQ(current_view().wrap_pending, 0);
        EXPECT_EQ(machine().text.cursor_column, c.want_column);
        EXPECT_EQ(machine().text.cursor_row, c.want_row);
    }
}

TEST_F(TextScreenTest, TxtLocateClampsToTheScreen) {
    txt_locate(0, 0);
    EXPECT_EQ(machine().text.cursor_column, 0);
    EXPECT_EQ(machine().text.cursor_row, 0);
    txt_locate(81, 26);
    EXPECT_EQ(machine().text.cursor_column, 79);
    EXPECT_EQ(machine().text.cursor_row, 24);
}

TEST_F(TextScreenTest, ColourCodesAndAttributeWords) {
    struct Case {
        int code;
        u16 word;
        int back;
    };
    // The low three bits of the code move up by 5 and the next hex digit moves up by 1, with bit 0
    // set throughout: 16h gives C0h + 2 + 1, plus 400h, so 04C3h. The 400h bit is present for low
    // digits 5 to 8 here and absent for 0, 9 and 15. Reading back is not exact: 9 returns as 1 and
    // 15 as 7.
    const Case cases[] = {
        {0, 0x0001, 0},      {7, 0x04E1, 7},      {8, 0x0401, 8},      {9, 0x0021, 1},
        {15, 0x00E1, 7},     {0x16, 0x04C3, 0x16}, {0x25, 0x04A5, 0x25}, {0x27, 0x04E5, 0x27},
        {0xF8, 0x041F, 0xF8}, {0x1807, 0x1CE1, 0x1807},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(attr_word(c.code), c.word);
        txt_set_attr(c.code);
        EXPECT_EQ(txt_get_attr(), c.back);
    }
}

// The attribute is stored in the cell when the byte is written, so a later colour change leaves
// earlier cells as they were.
TEST_F(TextScreenTest, CellsTakeTheCurrentAttribute) {
    EXPECT_EQ(current_view().attr, 0xE1);
    txt_puts("a");
    txt_set_attr(0x25);
    txt_puts("b");
    EXPECT_EQ(attr_at(0, 0), 0xE1);
    EXPECT_EQ(attr_at(1, 0), 0x04A5);
}

TEST_F(TextScreenTest, FillAttrWithAnEmptyRectangleChangesNothing) {
    txt_puts("ab");
    txt_set_attr(5);
    const CellSnapshot before;
    // A left edge beyond the right one, or a top below the bottom, makes the rectangle empty. The
    // call must then leave the current colour alone too, whereas a real fill, as below, makes its
    // colour the current one.
    txt_fill_attr(3, 1, 2, 1, 6);
    txt_fill_attr(1, 3, 2, 2, 6);
    EXPECT_TRUE(CellSnapshot() == before);
    EXPECT_EQ(txt_get_attr(), 5);

    txt_fill_attr(1, 1, 2, 1, 0x27);
    EXPECT_EQ(txt_get_attr(), 0x27);
    EXPECT_EQ(attr_at(1, 0), attr_word(0x27));
    EXPECT_EQ(code_at(1, 0), 'b');
    EXPECT_EQ(attr_at(2, 0), 0);
}

// fill_distinct writes no spaces, so a cell that is not a space next to a cleared area proves that
// the clearing stopped at its edge.
TEST_F(TextScreenTest, ClearRowsAndRectangles) {
    fill_distinct();
    txt_set_attr(6);
    txt_clear_rect(3, 2, 5, 3);
    EXPECT_EQ(row_bytes(1, 2, 4), "   ");
    EXPECT_NE(code_at(1, 1), ' ');
    EXPECT_NE(code_at(5, 1), ' ');
    EXPECT_EQ(attr_at(2, 2), attr_word(6));
    EXPECT_NE(code_at(2, 3), ' ');
    txt_clear_row(25);
    EXPECT_EQ(row_bytes(24), std::string(80, ' '));
    set_view(10, 5, 19, 9);
    // The row counts from the view's top, so 2 means row 6, and only columns 10 to 19 are blanked.
    view_clear_row(2);
    EXPECT_EQ(row_bytes(6, 10, 19), std::string(10, ' '));
    EXPECT_NE(code_at(9, 6), ' ');
    EXPECT_NE(code_at(20, 6), ' ');
    txt_clear_view();
    EXPECT_EQ(row_bytes(9, 10, 19), std::string(10, ' '));
    EXPECT_NE(code_at(10, 10), ' ');
    EXPECT_EQ(current_view().cursor_column, 10);
    EXPECT_EQ(current_view().cursor_row, 5);
}

TEST_F(TextScreenTest, SaveRectLayoutAndRestore) {
    fill_distinct();
    const CellSnapshot before;
    // Two rows of three cells, each cell a code and an attribute, make 12 words. The second row
    // starts at index 6, so its last attribute is at 11.
    std::vector<u16> buffer(2 * 2 * 3);
    EXPECT_EQ(save_rect(4, 2, 6, 3, buffer.data()), 1);
    // Per row: three codes, then three attributes.
    EXPECT_EQ(buffer[0], code_at(3, 1));
    EXPECT_EQ(buffer[2], code_at(5, 1));
    EXPECT_EQ(buffer[3], attr_at(3, 1));
    EXPECT_EQ(buffer[6], code_at(3, 2));
    EXPECT_EQ(buffer[11], attr_at(5, 2));
    txt_clear_rect(1, 1, 80, 25);
    EXPECT_EQ(restore_rect(4, 2, 6, 3, buffer.data()), 1);
    EXPECT_EQ(code_at(4, 1), before.cells.code[1][4]);
    EXPECT_EQ(attr_at(5, 2), before.cells.attr[2][5]);
    // This cell lies one column right of the rectangle, so it has to stay blank as the clearing
    // left it.
    EXPECT_EQ(code_at(6, 1), ' ');
}

// Source and target share rows, so the copying order has to depend on the direction. Moving down
// from the top row first would overwrite bb before it was read and give aa in all four rows.
TEST_F(TextScreenTest, MoveRectOverlappingEitherWay) {
    struct Case {
        int to_y;
        const char* rows[5];
    };
    const Case cases[] = {
        {2, {"aa", "aa", "bb", "cc", ".."}},  // down by one
        {1, {"bb", "cc", "dd", "dd", ".."}},  // up by one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to_y);
        reset_machine();
        for (int r = 0; r < 4; ++r) {
            txt_locate(1, r + 1);
            txt_puts(std::string(2, static_cast<char>('a' + r)).c_str());
        }
        const int from_y = c.to_y == 2 ? 1 : 2;
        EXPECT_EQ(move_rect(1, from_y, 2, from_y + 2, 1, c.to_y), 1);
        for (int r = 0; r < 5; ++r) EXPECT_EQ(row_bytes(r, 0, 1), c.rows[r]) << r;
    }
    // Sideways within one row.
    reset_machine();
    txt_puts("abcd");
    // Columns 1 to 3 move one to the right: "abc" replaces "bcd", and the a in column 1 stays
    // behind.
    move_rect(1, 1, 3, 1, 2, 1);
    EXPECT_EQ(row_bytes(0, 0, 4), "aabc.");
}

// Keeps the UTF-8 bytes of a u8 literal in a plain string, so the pictures do not depend on the
// encoding of ordinary literals, in which these tests need あ to be two bytes.
std::string text(const char8_t* utf8) { return reinterpret_cast<const char*>(utf8); }

// The ruled-line codes shown as box-drawing characters (UTF-8), anything else as '.'.
std::string ruled(int row, int first, int last) {
    std::string s;
    for (int c = first; c <= last; ++c) {
        switch (code_at(c, row)) {
        case 0x95: s += text(u8"─"); break;
        case 0x96: s += text(u8"│"); break;
        case 0x98: s += text(u8"┌"); break;
        case 0x99: s += text(u8"┐"); break;
        case 0x9A: s += text(u8"└"); break;
        case 0x9B: s += text(u8"┘"); break;
        case 0x9C: s += text(u8"╭"); break;
        case 0x9D: s += text(u8"╮"); break;
        case 0x9E: s += text(u8"╰"); break;
        case 0x9F: s += text(u8"╯"); break;
        case 0x8F: s += text(u8"┼"); break;
        case 0x90: s += text(u8"┴"); break;
        case 0x91: s += text(u8"┬"); break;
        case 0x92: s += text(u8"┤"); break;
        case 0x93: s += text(u8"├"); break;
        case 0xE0: s += text(u8"="); break;
        case 0xE2: s += text(u8"#"); break;
        default: s += text(u8"."); break;
        }
    }
    return s;
}

TEST_F(TextScreenTest, RuledBoxesJoinCrossingLines) {
    struct Box {
        int x1, y1, x2, y2, rounded;
    };
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        std::vector<const char8_t*> picture;  // columns 0-8, rows 0-8
    };
    // Where a new side crosses an old line, the cell becomes a full cross, except right beside one
    // of the new box's corners, where it becomes a tee open towards the inside of the new box.
    // Nothing is joined at corners: in the last case the new corner replaces an old side, and the
    // new left side replaces the old lower right corner.
    const std::vector<Case> cases = {
        {"cross",
         {{1, 1, 5, 5, 0}, {3, 3, 7, 7, 0}},
         {u8"┌───┐....", u8"│...│....", u8"│.┌─┼─┐..", u8"│.│.│.│..", u8"└─┼─┘.│..", u8"..│...│..",
          u8"..└───┘..", u8".........", u8"........."}},
        {"tee across sides",
         {{3, 1, 7, 5, 0}, {2, 2, 8, 4, 0}},
         {u8"..┌───┐..", u8".┌├───┤┐.", u8".││...││.", u8".└├───┤┘.", u8"..└───┘..", u8".........",
          u8".........", u8".........", u8"........."}},
        {"tee across top and bottom",
         {{1, 3, 7, 7, 0}, {2, 2, 4, 8, 0}},
         {u8".........", u8".┌─┐.....", u8"┌┬─┬──┐..", u8"││.│..│..", u8"││.│..│..", u8"││.│..│..",
          u8"└┴─┴──┘..", u8".└─┘.....", u8"........."}},
        {"corners overwrite",
         {{1, 1, 5, 5, 0}, {5, 3, 9, 7, 1}},
         {u8"┌───┐....", u8"│...│....", u8"│...╭───╮", u8"│...│...│", u8"└───│...│", u8"....│...│",
          u8"....╰───╯", u8".........", u8"........."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_machine();
        for (const Box& b : c.boxes) EXPECT_EQ(draw_ruled_box(b.x1, b.y1, b.x2, b.y2, b.rounded), 0);
        for (int r = 0; r < 9; ++r) EXPECT_EQ(ruled(r, 0, 8), text(c.picture[r])) << "row " << r;
    }
}

// Code E0h is joined as a horizontal line as well. Row 1 lies directly under the box's corners and
// gets the ordinary tee, while the crossings in row 2 become E2h, shown as '#'.
TEST_F(TextScreenTest, RuledBoxJoinsTheOtherHorizontalLine) {
    for (int c = 0; c < 5; ++c) machine().text.code[2][c] = 0xE0;
    machine().text.code[1][1] = 0xE0;
    machine().text.code[1][3] = 0xE0;
    draw_ruled_box(2, 1, 4, 5, 0);
    EXPECT_EQ(ruled(1, 0, 4), text(u8".┬.┬."));
    EXPECT_EQ(ruled(2, 0, 4), "=#=#=");
}

// A box needs at least 3 columns and 3 rows. Anything smaller is refused with -1 before a cell is
// touched.
TEST_F(TextScreenTest, RuledBoxTooSmallDrawsNothing) {
    txt_set_attr(5);
    const CellSnapshot before;
    EXPECT_EQ(draw_ruled_box(1, 1, 2, 5, 0), -1);
    EXPECT_EQ(draw_ruled_box(1, 1, 5, 2, 0), -1);
    EXPECT_TRUE(CellSnapshot() == before);
    draw_ruled_box(1, 1, 3, 3, 0);
    EXPECT_EQ(attr_at(1, 0), attr_word(5));
}

TEST_F(TextScreenTest, FormattingIsCutToTheSharedBuffer) {
    struct Case {
        std::string text;
        int kept;
    };
    // With 510 bytes used, あ would end at 512 and is dropped whole; with 509 it ends exactly at
    // 511 and only い is lost.
    const Case cases[] = {
        {std::string(600, 'a'), 511},
        {std::string(511, 'a'), 511},
        {std::string(510, 'a') + "あい", 510},  // a double-byte character is not split
        {std::string(509, 'a') + "あい", 511},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(txt_printf("%s", c.text.c_str()), c.kept);
        EXPECT_EQ(std::strlen(format_buffer()), static_cast<std::size_t>(c.kept));
        EXPECT_EQ(std::string(format_buffer()), c.text.substr(0, static_cast<std::size_t>(c.kept)));
        // A lead byte printed without its trail would stay pending here and swallow the first byte
        // of the next output.
        EXPECT_EQ(machine().txt.lead, 0);
    }
}

TEST_F(TextScreenTest, FormattingMayReadTheSharedBuffer) {
    txt_printf("%s", "xy");
    // The argument is the buffer that receives the result, so the old text has to be read
    // completely before it is overwritten.
    EXPECT_EQ(txt_printf("<%s>", format_buffer()), 4);
    EXPECT_STREQ(format_buffer(), "<xy>");
}

// Column 5, row 3 is cell (4, 2), and five characters move the cursor to 9. The colour given stays
// current after the call.
TEST_F(TextScreenTest, PrintfAtAttrLocatesAndKeepsTheColour) {
    EXPECT_EQ(txt_printf_at_attr(5, 3, 0x16, "%d-%s", 42, "ok"), 5);
    EXPECT_EQ(row_bytes(2, 4, 8), "42-ok");
    EXPECT_EQ(attr_at(4, 2), attr_word(0x16));
    EXPECT_EQ(txt_get_attr(), 0x16);
    EXPECT_EQ(machine().text.cursor_column, 9);
}

TEST_F(TextScreenTest, CursorModeKeepsTwoBits) {
    txt_cursor_mode(7);
    EXPECT_EQ(txt_get_cursor_mode(), 3);
    txt_cursor_mode(4);
    EXPECT_EQ(txt_get_cursor_mode(), 0);
}

TEST_F(TextScreenTest, InitTakesOverAndRestoreGivesBack) {
    struct Case {
        const char* console_before;
        const char* written_by_restore;
    };
    const Case cases[] = {
        {"", "\x1b[>1l"},          // line shown at start-up: shown again
        {"\x1b[>1h", ""},          // hidden at start-up: left alone
        {"\x1b[>1h\x1b[>1l", "\x1b[>1l"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.console_before));
        reset_machine();
        // These calls dirty the state that txt_init has to replace: colour, cursor mode, view
        // edges and a waiting lead byte. Had the lead byte survived, the "a" printed below would
        // have been taken as its trail.
        console_write(c.console_before);
        txt_set_attr(0x25);
        txt_cursor_mode(1);
        set_view(3, 3, 9, 9);
        txt_puts("\x82");
        txt_init();
        EXPECT_EQ(current_view().attr, 0xE1);
        EXPECT_EQ(txt_get_cursor_mode(), 2);
        EXPECT_EQ(screen_rows(), 25);
        EXPECT_EQ(current_view().left, 0);
        EXPECT_EQ(current_view().bottom, 24);
        EXPECT_EQ(current_view().right, 79);
        txt_puts("a");
        EXPECT_EQ(code_at(0, 0), 'a');  // the old pending lead byte is gone
        console_write("\x1b[>1h");
        // Taken after the test's own write, so the comparison sees only what txt_restore adds.
        // What it adds depends on the line's state when txt_init ran, not on the hiding just
        // above.
        const std::size_t mark = machine().console.size();
        txt_restore();
        EXPECT_EQ(machine().console.substr(mark), c.written_by_restore);
        EXPECT_EQ(screen_rows(), 25);
    }
}

}  // namespace
