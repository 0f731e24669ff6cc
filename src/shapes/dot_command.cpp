/*
 * Previews a plus mark on the overlay at the cursor and, once confirmed, draws it on the picture
 * plane and queues a shading special followed by a full circle.
 */
#include "shapes/dot_command.h"

#include <cstring>

#include "editor/cursor.h"
#include "editor/screen_planes.h"
#include "editor/status_line.h"
#include "pc98/graphics.h"
#include "pc98/text_window.h"
#include "picture/pending_lines.h"
#include "picture/tpic_writers.h"
#include "shapes/confirm_shape.h"

namespace {

// The arc writer's radii for the dot: written as 14, 1.4 dots.
constexpr int DOT_RADIUS = -99;

}  // namespace

void dot_command(EditorState& st) {
    win_clear(st.message_window);
    erase_cursor(st.cursor_x, st.cursor_y, 0);
    draw_plus_mark(st.cursor_x, st.cursor_y);
    const int answer = confirm_shape(CONFIRM_PLAIN);
    gr_cls();
    if (answer == CONFIRM_OK) {
        process().unsaved = 1;
        select_plane(PICTURE_PLANE);
        draw_plus_mark(st.cursor_x, st.cursor_y);
        select_plane(OVERLAY_PLANE);
        PendingLines& slots = pending_lines();
        // The tpic sh special shades the next path, so it must come directly before the circle.
        // With its terminator it takes 17 bytes of the slot.
        std::strcpy(slots[st.pending_count], "\\special{sh 1}%\n");
        // The returned count picks the slot for write_arc, so it is stored first.
        st.pending_count = static_cast<i16>(count_pending_line(st.pending_count));
        st.pending_count = static_cast<i16>(write_arc(slots[st.pending_count], st.cursor_x, st.cursor_y,
                                                      DOT_RADIUS, DOT_RADIUS, 0.0, 6.28319, 1,
                                                      st.pending_count));
    }
    draw_cursor(st.cursor_x, st.cursor_y, st.origin_x, st.origin_y);
    show_function_keys();
}
