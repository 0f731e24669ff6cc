/*
 * Checks confirm_yes_no from two sides: the answer it returns, and the screen it shows while it
 * waits. Keys are either queued with push_key before the call, or supplied by a WatchingHost,
 * which snapshots the screen at the first wait and only then pushes its answer. The dialog has
 * finished by the time the call returns, so layout checks read that snapshot through seen_attr and
 * seen_code. Positions passed to the dialog count from 1, those passed to these two helpers from
 * 0.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pc98/dialog.h"
#include "pc98/keys.h"
#include "pc98/machine.h"
#include "pc98/text_screen.h"
#include "text_grid.h"

namespace {

constexpr u16 KEY_1 = 0x0231, KEY_2 = 0x0332, KEY_3 = 0x0433, KEY_0 = 0x0B30, KEY_X = 0x2A78;
constexpr u16 KEY_RETURN = 0x1C0D, KEY_ESC = 0x001B, KEY_UP = 0x3A00;

// Records the screen the first time the dialog waits for a key, then answers with `answer`.
class WatchingHost : public Host {
public:
    explicit WatchingHost(u16 answer) : answer_(answer) {}
    // Only the first wait is recorded, so a later one cannot overwrite the picture. The answer is
    // pushed on every wait, and true tells the caller that there is input to read.
    bool wait_for_input() override {
        if (!seen) {
            seen.emplace();
            cursor_mode = txt_get_cursor_mode();
        }
        push_key(answer_);
        return true;
    }
    void bell() override {}
    std::optional<CellSnapshot> seen;
    int cursor_mode = -1;

private:
    u16 answer_;
};

struct DialogTest : ::testing::Test {
    void SetUp() override { reset_machine(); }
    // The host is a local of the test body and is already destroyed here, so the pointer to it is
    // dropped before the reset.
    void TearDown() override {
        set_host(nullptr);
        reset_machine();
    }
    // Needs a filled snapshot, so tests assert host.seen first. Arguments are column then row,
    // while the arrays are indexed row first.
    u16 seen_attr(int column, int row) const { return host_->seen->cells.attr[row][column]; }
    u16 seen_code(int column, int row) const { return host_->seen->cells.code[row][column]; }
    void watch(WatchingHost& host) {
        host_ = &host;
        set_host(&host);
    }
    WatchingHost* host_ = nullptr;
};

TEST_F(DialogTest, AnswersWithTheDigitAndIgnoresOtherKeys) {
    struct Case {
        std::vector<u16> keys;
        int result;
        std::size_t left;
    };
    // In the third case six keys, among them Esc, Return and the digits 3 and 0, are passed over
    // before 2 answers. In the last, 1 answers and 2 stays queued for whoever reads next.
    const Case cases[] = {
        {{KEY_1}, 1, 0},
        {{KEY_2}, 2, 0},
        {{KEY_X, KEY_3, KEY_ESC, KEY_RETURN, KEY_UP, KEY_0, KEY_2}, 2, 0},
        {{KEY_1, KEY_2}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        reset_machine();
        for (u16 k : c.keys) push_key(k);
        EXPECT_EQ(confirm_yes_no(5, 5, "file missing"), c.result);
        EXPECT_EQ(machine().keys.size(), c.left);
    }
}

TEST_F(DialogTest, WithoutAnAnswerTheKeysRunOut) {
    push_key(KEY_X);
    EXPECT_THROW(confirm_yes_no(5, 5, ""), InputExhausted);
}

TEST_F(DialogTest, NearTheBottomItMovesUp) {
    fill_distinct();
    // Taken before the dialog opens; the comparison at the end proves that every cell was put
    // back.
    const CellSnapshot before;
    WatchingHost host(KEY_1);
    watch(host);
    EXPECT_EQ(confirm_yes_no(5, 24, ""), 1);
    ASSERT_TRUE(host.seen);
    // Width 37 at column 5, moved up to row 21: frame rows 21-23, shadow row 24 (1-based).
    EXPECT_EQ(seen_attr(4, 20), attr_word(0x22));
    EXPECT_EQ(seen_code(4, 20), ' ');
    EXPECT_EQ(seen_attr(40, 22), attr_word(0x22));
    // The shadow lies one column right of the frame and one row below it, so the cells at (41, 20)
    // and (4, 23) keep their old attributes.
    EXPECT_EQ(seen_attr(41, 20), before.cells.attr[20][41]);
    for (int r = 21; r <= 23; ++r) EXPECT_EQ(seen_attr(41, r), attr_word(0x21)) << r;
    for (int c = 5; c <= 41; ++c) EXPECT_EQ(seen_attr(c, 23), attr_word(0x21)) << c;
    EXPECT_EQ(seen_attr(4, 23), before.cells.attr[23][4]);
    for (int c = 0; c < TEXT_COLUMNS; ++c) {
        EXPECT_EQ(seen_code(c, 24), before.cells.code[24][c]) << c;
        EXPECT_EQ(seen_attr(c, 24), before.cells.attr[24][c]) << c;
    }
    // Title " 確  認 " centred on the top row.
    EXPECT_EQ(seen_code(19, 20), ' ');
    EXPECT_GT(seen_code(20, 20), 0xFF);
    EXPECT_EQ(seen_attr(19, 20), attr_word(0x24));
    EXPECT_EQ(seen_attr(18, 20), attr_word(0x22));
    // " よろしいですか？ " then the numbered choices.
    EXPECT_EQ(seen_code(5, 21), ' ');
    EXPECT_EQ(seen_attr(5, 21), attr_word(0x27));
    EXPECT_EQ(seen_code(22, 21), ' ');
    EXPECT_EQ(seen_code(23, 21), 0x3103);  // １ is JIS 2331h
    // A full-width digit fills two cells: 23 and 24 share 0x25, and the text after it returns to
    // 0x27 at 25. The second digit starts at 31, its text at 33.
    const int colours[][2] = {{23, 0x25}, {24, 0x25}, {25, 0x27}, {31, 0x25}, {33, 0x27}, {39, 0x27}};
    for (const auto& [column, colour] : colours) EXPECT_EQ(seen_attr(column, 21), attr_word(colour)) << column;
    EXPECT_EQ(seen_code(39, 21), ' ');
    EXPECT_EQ(host.cursor_mode, 1);
    EXPECT_TRUE(CellSnapshot() == before);
}

TEST_F(DialogTest, TopRowIsClampedSoTheShadowStaysAboveTheLastRow) {
    struct Case {
        int asked, top;  // 1-based rows
    };
    // Asked for row 25, the frame takes 21 to 23 and the shadow 24. Row 2 is the smallest case
    // usable here, because the loop also checks the row above the frame.
    const Case cases[] = {{25, 21}, {22, 21}, {21, 21}, {20, 20}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        reset_machine();
        WatchingHost host(KEY_1);
        watch(host);
        confirm_yes_no(5, c.asked, "");
        ASSERT_TRUE(host.seen);
        EXPECT_EQ(seen_attr(4, c.top - 2), 0);
        EXPECT_EQ(seen_attr(4, c.top - 1), attr_word(0x22));
        EXPECT_EQ(seen_attr(5, c.top + 2), attr_word(0x21));
    }
}

TEST_F(DialogTest, ALongQuestionMovesItLeft) {
    const std::string question(42, 'q');
    WatchingHost host(KEY_2);
    watch(host);
    EXPECT_EQ(confirm_yes_no(30, 10, question.c_str()), 2);
    ASSERT_TRUE(host.seen);
    // Width 63: columns 17 to 79 (1-based), the shadow in column 80.
    EXPECT_EQ(seen_attr(15, 9), 0);
    EXPECT_EQ(seen_attr(16, 9), attr_word(0x22));
    EXPECT_EQ(seen_attr(78, 9), attr_word(0x22));
    EXPECT_EQ(seen_attr(79, 9), 0);
    EXPECT_EQ(seen_attr(79, 10), attr_word(0x21));
    std::string shown;
    for (int c = 17; c <= 60; ++c) shown += static_cast<char>(seen_code(c, 10));
    EXPECT_EQ(shown, " " + question + " ");
    EXPECT_EQ(seen_attr(61, 10), attr_word(0x25));
}

TEST_F(DialogTest, AttributeAndCursorModeComeBack) {
    struct Case {
        int colour;  // -1: the start-up attribute
        int cursor_mode;
    };
    const Case cases[] = {{-1, 2}, {0x16, 3}, {0, 0}, {8, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        reset_machine();
        if (c.colour >= 0) txt_set_attr(c.colour);
        txt_cursor_mode(c.cursor_mode);
        // Read back after the setup, so the expected word is whatever the colour became, including
        // the start-up attribute for -1.
        const u16 word = current_view().attr;
        push_key(KEY_1);
        confirm_yes_no(1, 1, "");
        EXPECT_EQ(current_view().attr, word);
        EXPECT_EQ(txt_get_cursor_mode(), c.cursor_mode);
        // Writing a character shows that the restored attribute is really used for new text, not
        // just reported.
        txt_locate(1, 1);
        txt_puts("a");
        EXPECT_EQ(attr_at(0, 0), word);
    }
}

}  // namespace
