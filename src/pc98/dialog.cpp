// The small framed question answered with 1 (yes) or 2 (no).
#include "pc98/dialog.h"

#include <cstring>

#include "pc98/keys.h"
#include "pc98/text_screen.h"
#include "pc98/text_window.h"

namespace {

constexpr int FRAME_COLOUR = 0x22;   // red, reverse
constexpr int TEXT_COLOUR = 0x27;    // white, reverse
constexpr int TITLE_COLOUR = 0x24;   // green, reverse
constexpr int SHADOW_COLOUR = 0x21;  // blue, reverse
constexpr int DIGIT_COLOUR = 0x25;   // cyan, reverse

void put_in(int colour, const char* text) {
    txt_set_attr(colour);
    txt_puts(text);
}

}  // namespace

int confirm_yes_no(int x, int y, const char* question) {
    const bool has_question = question && *question;
    const int width = has_question ? static_cast<int>(std::strlen(question)) + 21 : 37;
    if (80 - width < x) x = 80 - width;
    return confirm_dialog(x, y, width, has_question, 1, question);
}

int confirm_dialog(int x, int y, int width, int has_question, int /*kind*/, const char* question) {
    const int cursor_mode = txt_get_cursor_mode();
    // The word itself, not its colour code, so that the attribute comes back bit for bit.
    const u16 attr = current_view().attr;
    if (y + 4 > screen_rows()) y = screen_rows() - 4;
    txt_cursor_mode(1);

    TextWindow win;
    win_open(win, x, y, x + width - 1, y + 2, WIN_BAND | WIN_SHADOW, TEXT_COLOUR, FRAME_COLOUR,
             SHADOW_COLOUR);
    win_title(win, 0, 0, TITLE_COLOUR, " 確  認 ");
    txt_locate(x + 1, y + 1);
    txt_set_attr(TEXT_COLOUR);
    if (has_question && question)
        txt_printf(" %s ", question);
    else
        txt_puts(" よろしいですか？ ");
    put_in(DIGIT_COLOUR, "１");
    put_in(TEXT_COLOUR, "は  い");
    put_in(DIGIT_COLOUR, "２");
    put_in(TEXT_COLOUR, "いいえ");

    int c;
    do {
        c = key_wait();
    } while (c != '1' && c != '2');

    win_close(win);
    txt_cursor_mode(cursor_mode);
    current_view().attr = attr;
    return c - '0';
}
