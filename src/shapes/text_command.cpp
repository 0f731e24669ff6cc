#include "shapes/text_command.h"

#include <cstring>

#include "editor/editor_state.h"
#include "editor/prompts.h"
#include "editor/status_line.h"
#include "pc98/graphics.h"
#include "pc98/text_screen.h"
#include "picture/draw_text.h"
#include "picture/pending_lines.h"
#include "picture/text_record.h"
#include "shapes/confirm_shape.h"

namespace {

// Stops the typing where the record would no longer fit its slot, never inside a pair.
constexpr std::size_t INPUT_SIZE = TEXT_RECORD_MAX_TEXT + 1;

int finish(int result) {
    txt_cursor_mode(1);
    show_function_keys();
    show_command_legend();
    return result;
}

}  // namespace

int place_text(int x, int y, int pending_count) {
    char typed[INPUT_SIZE];
    input_line(typed, sizeof typed, "文字を入力して下さい", 3, 21, 1);
    // ESC gives "", Return on an empty line a lone carriage return: nothing typed either way.
    if (typed[0] == '\0' || std::strcmp(typed, "\r") == 0) return finish(pending_count);

    char record[PENDING_LINE_SIZE];
    if (!write_text_record(record, x, y, typed)) {
        // Only a cursor far off the screen makes the coordinates too wide for the slot.
        ring_bell();
        return finish(pending_count);
    }

    const std::string shown = text_shown(typed);
    draw_text(x, y, shown.c_str(), 0);
    txt_cursor_mode(1);
    const int answer = confirm_shape(CONFIRM_PLAIN);
    gr_cls();
    if (answer != CONFIRM_OK) return finish(pending_count);

    draw_text(x, y, shown.c_str(), 1);
    txt_cursor_mode(1);
    std::memcpy(pending_lines()[pending_count], record, sizeof record);
    process().unsaved = 1;
    return finish(count_pending_line(pending_count));
}
