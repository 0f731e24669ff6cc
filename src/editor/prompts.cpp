/*
 * Asks the user for an answer in small framed text windows and returns it as a number or as text
 * in the caller's buffer. Both line editors work through a LineBuffer, which edits that buffer in
 * place and so leaves a terminated string after each key. A pass of their loops redraws the text,
 * waits for a key, lets swallow_trail see it first, then handles ESC, Return and backspace, and
 * passes the rest to add_typed. Once the loop ends, cancel_line or finish_return settles the
 * result.
 */
#include "editor/prompts.h"

#include <algorithm>
#include <cstring>

#include "editor/sjis_text.h"
#include "editor/status_line.h"
#include "pc98/keys.h"
#include "pc98/machine.h"
#include "pc98/text_screen.h"
#include "pc98/text_window.h"

namespace {

constexpr int ATTR_CHOSEN = 38;  // yellow, reversed

constexpr char CH_BS = 0x08;
constexpr char CH_RETURN = 0x0D;
constexpr char CH_ESC = 0x1B;
constexpr const char* LINE_KEYS = " ESC:取消 ･ BS:一文字削除 ";

// Three rows high: the borders and one text row. The print position is left at window column 2 of
// that row, where both editors put their prompt.
void open_line_window(TextWindow& win, const char* title, int x1, int y1, int x2) {
    win_open(win, x1, y1, x2, y1 + 2, WIN_ROUNDED, ATTR_WHITE, ATTR_CYAN);
    win_title(win, 0, 0, ATTR_CYAN, title);
    win_title(win, 1, 0, ATTR_CYAN, LINE_KEYS);
    txt_set_attr(ATTR_BLACK);
    win_set_attr(win, ATTR_WHITE);
    win_locate(win, 2, 1);
}

// The buffer a line editor fills: at most `size` - 1 bytes and a NUL. A double-byte character
// is taken or refused whole, so the bound never splits one.
class LineBuffer {
public:
    // Leaves the buffer untouched, so clear or preset has to run before text() is read.
    LineBuffer(char* text, std::size_t size) : text_(text), size_(size) {}

    std::size_t length() const { return length_; }
    const char* text() const { return text_; }

    void clear() {
        length_ = 0;
        skip_trail_ = false;
        awaiting_trail_ = false;
        if (size_ > 0) text_[0] = '\0';
    }

    // Copies a preset, which may be the buffer itself, cut at a character boundary.
    void preset(const char* from) {
        // With a size of 6 the capacity is 5: a preset of three double-byte characters is first
        // cut to 5 bytes, then to 4 at the boundary.
        std::size_t n = std::min(std::strlen(from), capacity());
        n = sjis_char_boundary(from, n);
        // memmove, because source and destination may overlap.
        std::memmove(text_, from, n);
        length_ = n;
        if (size_ > 0) text_[n] = '\0';
    }

    // True for the trail byte of a character that was just refused: it goes with its lead.
    bool swallow_trail(unsigned char byte) {
        const bool swallow = skip_trail_ && is_sjis_trail(byte);
        // The flag lasts for one byte. Return, ESC and backspace lie outside the trail range, so
        // they clear it and still act as keys.
        skip_trail_ = false;
        return swallow;
    }

    // Adds one typed byte; false when there is no room for the character it starts.
    bool add(unsigned char byte) {
        // The second byte of a pair has its room already; it may itself look like a lead byte.
        if (awaiting_trail_) {
            awaiting_trail_ = false;
            text_[length_++] = static_cast<char>(byte);
            text_[length_] = '\0';
            return true;
        }
        const std::size_t needed = is_sjis_lead(byte) ? 2 : 1;
        // With a capacity of 5 and 4 bytes held, a lead byte needs 6 and is refused, while a
        // single-byte character still fits.
        if (length_ + needed > capacity()) {
            skip_trail_ = needed == 2;
            return false;
        }
        text_[length_++] = static_cast<char>(byte);
        text_[length_] = '\0';
        awaiting_trail_ = needed == 2;
        return true;
    }

    // Removes the last character, both bytes of a double-byte one.
    void remove_last() {
        if (length_ == 0) return;
        // Backspace can come between the two bytes of a pair. Only the lead is there to remove
        // then, and the next byte has to start a new character.
        awaiting_trail_ = false;
        length_ = sjis_last_char_start(text_, length_);
        text_[length_] = '\0';
    }

    // The result of a line answered with Return: the text, or a lone carriage return.
    void finish_return() {
        length_ = sjis_char_boundary(text_, length_);  // a lead byte left without its trail
        if (size_ > 0) text_[length_] = '\0';
        // Two bytes are needed for the carriage return and its NUL. A line holding nothing but a
        // stray lead byte was emptied above and also ends here.
        if (length_ == 0 && size_ >= 2) {
            text_[0] = CH_RETURN;
            text_[1] = '\0';
        }
    }

private:
    // The size is unsigned, so subtracting 1 from zero would wrap to a huge capacity.
    std::size_t capacity() const { return size_ > 0 ? size_ - 1 : 0; }

    char* text_;
    std::size_t size_;
    std::size_t length_ = 0;
    bool skip_trail_ = false;
    bool awaiting_trail_ = false;  // a lead byte was taken; its second byte comes next
};

// A refused double-byte character rings once: its trail byte is swallowed before the loops get
// here.
void add_typed(LineBuffer& line, int key) {
    if (!line.add(static_cast<unsigned char>(key))) ring_bell();
}

void cancel_line(LineBuffer& line) {
    console_write("\x1b[>5h");
    line.clear();
}

// Both prompts are five columns wide. Printed at window column 2 they fill columns 2 to 6, and the
// text starts at 7.
const char* input_prompt(int kind) { return kind == 2 ? " y = " : "-->  "; }

}  // namespace

int ask_yes_no(int column, int row, const char* text) {
    txt_cursor_mode(1);
    const int n = static_cast<int>(std::strlen(text));
    // Every message ends with one blank, which the window leaves off.
    char shown[TEXT_COLUMNS + 1] = "";
    // The lower bound covers an empty message, where n - 1 is -1.
    const int kept = std::clamp(n - 1, 0, TEXT_COLUMNS);
    std::memcpy(shown, text, static_cast<std::size_t>(kept));
    shown[kept] = '\0';

    TextWindow win;
    // A 10-byte message at column 3 gives a window from 3 to 13: two borders with the 9 shown
    // bytes between them.
    win_open(win, column, row, std::min(column + n, TEXT_COLUMNS), row + 2, WIN_ROUNDED,
             ATTR_WHITE, ATTR_CYAN);
    win_locate(win, 1, 1);
    win_set_attr(win, ATTR_YELLOW);
    win_puts(win, shown);
    const int c = key_wait();
    win_close(win);
    return c == 'y' || c == 'Y' || c == CH_RETURN;
}

// Items must fill the slots from the front. Each text is drawn on the row of its own slot, but the
// window height and the wrap-around go by the count, so a gap would put the bar on the wrong rows.
int choose_item(int column, int row, const char* item1, const char* item2, const char* item3,
                const char* item4, const char* item5, int width) {
    const char* items[] = {item1, item2, item3, item4, item5};
    int n = 0;
    for (const char* item : items)
        if (item && item[0]) ++n;
    if (n == 0) return 99;

    TextWindow win;
    win_open(win, column, row, column + width, row + n + 1, WIN_ROUNDED, ATTR_YELLOW, ATTR_CYAN);
    for (int k = 0; k < 5; ++k) {
        if (!items[k] || !items[k][0]) continue;
        win_locate(win, 2, k + 1);
        win_puts(win, items[k]);
    }

    // For column 40 and width 10 the window spans 40 to 50 and the bar 41 to 48, clear of both
    // borders.
    const int left = column + 1;
    const int right = column + width - 2;
    txt_cursor_mode(1);
    int current = 1;
    txt_fill_attr(left, row + current, right, row + current, ATTR_CHOSEN);
    u16 key = 0;
    do {
        ring_bell();
        key = read_key();
        const int previous = current;
        // The ends wrap: with four items, up from 1 goes to 4 and down from 4 goes to 1.
        if (key == 0x3A00) current = current - 1 < 1 ? n : current - 1;
        if (key == 0x3D00) current = current + 1 > n ? 1 : current + 1;
        // The old row is restored before the new one is marked. When the choice has not moved they
        // are the same row, and the other order would wipe the bar.
        txt_fill_attr(left, row + previous, right, row + previous, ATTR_YELLOW);
        txt_fill_attr(left, row + current, right, row + current, ATTR_CHOSEN);
    } while ((key >> 8) != SCAN_RETURN && (key >> 8) != SCAN_ESC);
    txt_set_attr(ATTR_WHITE);
    win_close(win);
    return (key >> 8) == SCAN_ESC ? 99 : current;
}

void edit_line(char* buffer, std::size_t buffer_size, const char* title, int column, int row,
               const char* preset) {
    LineBuffer line(buffer, buffer_size);
    // A preset starting with '!' means an empty line, not text to edit.
    if (preset[0] == '!')
        line.clear();
    else
        line.preset(preset);

    txt_cursor_mode(2);
    TextWindow win;
    open_line_window(win, title, column, row, column + 39);
    if (line.length() > 0)
        win_printf(win, "--> %s ", line.text());
    else
        win_puts(win, "-->  ");

    bool cancelled = false;
    for (;;) {
        win_locate(win, 2, 1);
        win_printf(win, "--> %s ", line.text());
        // "--> " takes columns 2 to 5. Bytes count as columns here, since a double-byte character
        // is two columns wide.
        win_locate(win, 6 + static_cast<int>(line.length()), 1);
        const int c = key_wait();
        if (line.swallow_trail(static_cast<unsigned char>(c))) continue;
        if (c == CH_ESC) {
            cancelled = true;
            break;
        }
        if (c == CH_RETURN) break;
        if (c == CH_BS) {
            if (line.length() == 0) continue;
            line.remove_last();
            // The redraw adds a single blank, too little to cover a removed double-byte character.
            win_clear(win);
            win_locate(win, 2, 1);
            win_printf(win, "--> %s ", line.text());
            continue;
        }
        add_typed(line, c);
    }
    if (cancelled)
        cancel_line(line);
    else
        line.finish_return();
    win_close(win);
}

void input_line(char* buffer, std::size_t buffer_size, const char* title, int column, int row,
                int kind) {
    txt_cursor_mode(2);
    LineBuffer line(buffer, buffer_size);
    line.clear();

    // Kinds 1 to 4 get a window 35 columns wider, with room for the 64-column field: it ends at
    // column 70, the border is at 74.
    const bool wide = kind >= 1 && kind <= 4;
    TextWindow win;
    open_line_window(win, title, column, row, column + 39 + (wide ? 35 : 0));
    win_puts(win, kind == 5 ? "--> " : input_prompt(kind));

    // Draws only the prompt; the next pass of the loop prints the text. Narrow windows print it
    // without padding, so removed characters disappear only through this clear.
    auto restart = [&] {
        win_clear(win);
        win_locate(win, 2, 1);
        win_puts(win, input_prompt(kind));
    };

    bool cancelled = false;
    for (;;) {
        txt_cursor_mode(2);
        win_locate(win, 7, 1);
        if (wide)
            win_printf(win, "%-64s", line.text());
        else
            win_printf(win, "%s", line.text());
        win_locate(win, 7 + static_cast<int>(line.length()), 1);
        const int c = key_wait();
        if (line.swallow_trail(static_cast<unsigned char>(c))) continue;
        if (c == CH_ESC) {
            // ESC works in two steps, unlike in edit_line: it first empties a line that has text,
            // and cancels only an empty one.
            if (line.length() == 0) {
                cancelled = true;
                break;
            }
            line.clear();
            restart();
            continue;
        }
        if (c == CH_RETURN) break;
        if (c == CH_BS) {
            if (line.length() == 0) continue;
            line.remove_last();
            restart();
            continue;
        }
        add_typed(line, c);
    }
    if (cancelled)
        cancel_line(line);
    else
        line.finish_return();
    win_close(win);
}

// Blanks columns 3 to 79 of the two rows where show_command_legend writes.
void clear_legend_rows() {
    txt_locate(3, 22);
    txt_printf("%77s", "");
    txt_locate(3, 23);
    txt_printf("%77s", "");
}
