#include "editor/run_editor.h"

#include <cstring>

#include "editor/cursor.h"
#include "editor/editor_state.h"
#include "editor/prompts.h"
#include "editor/screen_planes.h"
#include "editor/status_line.h"
#include "files/load_picture.h"
#include "frame/screen_reset.h"
#include "editor/window_title.h"
#include "graph/graph_command.h"
#include "pc98/graphics.h"
#include "pc98/keys.h"
#include "pc98/text_screen.h"
#include "pc98/text_window.h"
#include "picture/pending_lines.h"
#include "files/save_dialog.h"
#include "picture/tpic_writers.h"
#include "picture/work_file.h"
#include "shapes/box_command.h"
#include "shapes/circle_command.h"
#include "shapes/dot_command.h"
#include "shapes/ellipse_command.h"
#include "shapes/line_command.h"
#include "shapes/parabola_command.h"
#include "shapes/polygon_command.h"
#include "shapes/text_command.h"

namespace {

// What a key check leaves for the rest of the pass.
enum class Next {
    more_checks,  // the following checks, then the end of the pass
    end_pass,     // straight to the loop test
    quit,         // out of the loop, through the end of the run
    abort,        // the work file is gone: return at once
};

constexpr u16 KEY_CTRL_C = 0x2B03;
constexpr int REDUCED_SHIFT = 1;
constexpr int REDUCED_CTRL = 0x10;
constexpr int CHOICE_CANCELLED = 99;

int scan(const EditorState& st) { return st.key_code >> 8; }

void cursor_on(const EditorState& st) {
    ::draw_cursor(st.cursor_x, st.cursor_y, st.origin_x, st.origin_y);
}

void cursor_off(const EditorState& st) { ::erase_cursor(st.cursor_x, st.cursor_y, 0); }

void show_status(const EditorState& st) {
    ::show_status_line(st.cursor_x, st.cursor_y, st.origin_x, st.origin_y, st.line_style,
                     st.pen_size);
}

// Closing the window reads as f.10 only while the loop itself waits.
u16 read_command_key() {
    struct Disarm {
        ~Disarm() { arm_quit_key(false); }
    } disarm;
    arm_quit_key(true);
    return read_key();
}

void start_run(EditorState& st) {
    clear_pending_lines();
    const EditorState fresh{};
    std::memcpy(st.tile_patterns, fresh.tile_patterns, sizeof st.tile_patterns);
    forget_rename_answer();

    select_plane(0);
    gr_view(18, 31, 620, 305, 255, 255);

    st.origin_x = 55;
    st.origin_y = 70;
    st.grid_choice = 1;
    st.cursor_x = st.origin_x;
    st.cursor_y = st.origin_y;
    st.second_x = st.second_y = 0;
    st.grid_pitch = 20;
    cursor_on(st);

    st.pending_count = 0;
    st.line_style = 1;
    st.shift_state = 0;
    st.pen_size = 1;
    st.fill_density = 99;
    st.draw_border = 1;
    st.file_name[0] = '\0';

    txt_cursor_mode(1);
    draw_rulers();
    win_open(st.message_window, 1, 21, 80, 24, WIN_ROUNDED, 7, 5);
    if (process().wide_screen == 1) draw_frame(1, 20, 80, 24, WIN_BAND, 7, 7, 7);
    show_function_keys();
    show_command_legend();
    cursor_on(st);
}

void end_run(EditorState& st) {
    win_close(st.message_window);
    txt_set_attr(7);
    txt_clear_view();
    for (int plane = 0; plane < 3; ++plane) {
        select_plane(plane);
        gr_cls();
    }
    select_plane(0);
}

// The discarding half of clear-all and load: an empty picture, screen and work file.
bool start_empty_picture(EditorState& st) {
    clear_picture_planes();
    st.cursor_x = st.origin_x;
    st.cursor_y = st.origin_y;
    cursor_on(st);
    st.pending_count = 0;
    if (create_work_file() != 2) return false;
    draw_rulers();
    process().unsaved = 0;
    st.file_name[0] = '\0';
    return true;
}

// 1 J
Next jump_key(EditorState& st) {
    if (scan(st) != SCAN_J) return Next::more_checks;
    win_clear(st.message_window);
    cursor_off(st);
    jump_cursor(st.cursor_x, st.cursor_y, st.origin_x, st.origin_y);
    return Next::more_checks;
}

// 2 every key
Next cursor_keys(EditorState& st) {
    move_cursor(st.key_code, st.shift_state, st.cursor_x, st.cursor_y, st.origin_x, st.origin_y);
    return Next::more_checks;
}

// 3 Ctrl+Q
Next immediate_quit(EditorState& st) {
    return st.key_code == KEY_CTRL_Q ? Next::quit : Next::more_checks;
}

// 4 HELP
Next help_key(EditorState& st) {
    if (scan(st) != SCAN_HELP) return Next::more_checks;
    show_help();
    cursor_on(st);
    return Next::end_pass;
}

// 5 f.6
Next grid_menu(EditorState& st) {
    if (scan(st) != SCAN_F1 + 5) return Next::more_checks;
    int choice = choose_item(40, 18, "なし", "2 mm", "5 mm", "10mm", "", 10);
    if (choice != CHOICE_CANCELLED) {
        draw_grid(choice);
        st.grid_choice = static_cast<i16>(choice);
    }
    return Next::more_checks;
}

// 6 f.3
Next frame_menu(EditorState& st) {
    if (scan(st) != SCAN_F1 + 2) return Next::more_checks;
    int choice = choose_item(17, 20, "通常", "拡大", "", "", "", 10);
    set_frame_size(choice, st.cursor_x, st.cursor_y, st.origin_x, st.origin_y);
    return Next::more_checks;
}

// 7 f.2. A picture load replaces the picture; a PCK load puts the image at the cursor and
// keeps the drawing on the screen.
Next load_key(EditorState& st) {
    if (scan(st) != SCAN_F1 + 1) return Next::more_checks;
    const int pck = process().pck_mode != 0 ? 1 : 0;
    if (pck == 0) {
        if (process().unsaved == 1 &&
            ask_yes_no(3, 22, "作成中のﾃﾞｰﾀが失われますがよろしいですか。(y:Ret/n:else) ") != 1)
            return Next::end_pass;
        if (!start_empty_picture(st)) return Next::abort;
    } else if (process().unsaved == 1) {
        if (ask_yes_no(3, 22, "ｶｰｿﾙ位置に読み込みますがよろしいですか。(y:Ret/n:else) ") != 1)
            return Next::end_pass;
        st.pending_count = 0;
        if (create_work_file() != 2) return Next::abort;
        draw_rulers();
        process().unsaved = 0;
        st.file_name[0] = '\0';
    }
    load_picture(st.file_name, st.cursor_x, st.cursor_y, st.origin_x, st.origin_y, pck);
    cursor_on(st);
    st.key_code = KEY_CONSUMED;
    return Next::end_pass;
}

// 8 Ctrl+Space
Next cursor_to_origin(EditorState& st) {
    if (scan(st) != SCAN_SPACE || st.shift_state != REDUCED_CTRL) return Next::more_checks;
    cursor_off(st);
    st.cursor_x = st.origin_x;
    st.cursor_y = st.origin_y;
    cursor_on(st);
    return Next::end_pass;
}

// 9 Shift+M
Next toggle_pck_mode(EditorState& st) {
    if (scan(st) != SCAN_M || st.shift_state != REDUCED_SHIFT) return Next::more_checks;
    process().pck_mode = static_cast<i16>(1 - process().pck_mode);
    show_function_keys();
    return Next::end_pass;
}

// 10 TAB
Next set_origin(EditorState& st) {
    if (scan(st) != SCAN_TAB) return Next::more_checks;
    st.origin_x = st.cursor_x;
    st.origin_y = st.cursor_y;
    show_status(st);
    return Next::end_pass;
}

// 11 f.7
Next set_mark(EditorState& st) {
    if (scan(st) != SCAN_F1 + 6) return Next::more_checks;
    process().mark_x = st.cursor_x;
    process().mark_y = st.cursor_y;
    return Next::more_checks;
}

// 12 f.8
Next jump_to_mark(EditorState& st) {
    if (scan(st) != SCAN_F1 + 7) return Next::more_checks;
    cursor_off(st);
    st.cursor_x = process().mark_x;
    st.cursor_y = process().mark_y;
    cursor_on(st);
    return Next::end_pass;
}

// 13 F. A written graph leaves the pending lines flushed.
Next graph_key(EditorState& st) {
    if (scan(st) != SCAN_F || st.shift_state != 0) return Next::more_checks;
    st.pending_count = static_cast<i16>(
        run_graph_command(st.origin_x, st.origin_y, st.cursor_x, st.cursor_y, st.pending_count));
    cursor_on(st);
    st.key_code = KEY_CONSUMED;
    show_command_legend();
    show_function_keys();
    return Next::end_pass;
}

// 14 Space. The text counts its own slot, flushing like every writer.
Next text_key(EditorState& st) {
    if (scan(st) != SCAN_SPACE || st.shift_state != 0) return Next::more_checks;
    win_clear(st.message_window);
    st.pending_count = static_cast<i16>(place_text(st.cursor_x, st.cursor_y, st.pending_count));
    win_clear(st.message_window);
    st.key_code = KEY_CONSUMED;
    show_command_legend();
    show_function_keys();
    cursor_on(st);
    return Next::end_pass;
}

// 15 f.9
Next clear_all(EditorState& st) {
    if (scan(st) != SCAN_F1 + 8) return Next::more_checks;
    if (process().unsaved == 1 &&
        ask_yes_no(3, 22, "ﾃﾞｰﾀがｾｰﾌﾞされていませんが,消去しますか。(y:Ret/n:else) ") != 1)
        return Next::more_checks;
    return start_empty_picture(st) ? Next::more_checks : Next::abort;
}

// 16 f.4
Next pen_menu(EditorState& st) {
    if (scan(st) != SCAN_F1 + 3) return Next::more_checks;
    st.pending_count = static_cast<i16>(choose_pen_size(st.pen_size, st.pending_count));
    return Next::more_checks;
}

// 17 f.5
Next line_style_menu(EditorState& st) {
    if (scan(st) != SCAN_F1 + 4) return Next::more_checks;
    int choice = choose_item(31, 20, "実線", "破線", "", "", "", 10);
    if (choice != CHOICE_CANCELLED) st.line_style = static_cast<i16>(choice);
    return Next::more_checks;
}

// 18 to 23: the shape commands.
Next shape_keys(EditorState& st) {
    switch (scan(st)) {
    case SCAN_R:
        polygon_command(st);
        break;
    case SCAN_P:
        dot_command(st);
        break;
    case SCAN_W:
        parabola_command(st);
        break;
    case SCAN_O:
        ellipse_command(st);
        break;
    case SCAN_C:
        if (st.key_code != KEY_CTRL_C) circle_command(st);
        break;
    case SCAN_L:
    case SCAN_V:
        line_command(st, scan(st));
        break;
    case SCAN_B:
        box_command(st);
        break;
    default:
        break;
    }
    return Next::more_checks;
}

// 24 f.1, f.10. Quitting asks whenever drawing is unsaved, even when every line of it has
// already reached the work file.
Next save_or_quit(EditorState& st) {
    int s = scan(st);
    if (s != SCAN_F1 && s != SCAN_F10) return Next::more_checks;
    if (s == SCAN_F10) {
        if (process().unsaved == 0) return Next::quit;
        int yes = ask_yes_no(3, 22, "ﾌｧｲﾙが保存されていませんが終了しますか(y:Ret /n:else) ");
        txt_cursor_mode(1);
        if (yes == 1) return Next::quit;
    }
    win_clear(st.message_window);
    save_dialog(st);
    txt_cursor_mode(1);
    // The user declined to quit without saving, so f.10 never ends the run from here: after
    // a cancelled or failed save the drawing exists only on the screen and in the work file.
    st.key_code = KEY_CONSUMED;
    return Next::more_checks;
}

using Check = Next (*)(EditorState&);

// In this order: a key may match more than one check, and a command that has consumed its
// key leaves KEY_CONSUMED for the checks after it.
constexpr Check KEY_CHECKS[] = {
    jump_key,
    cursor_keys,
    immediate_quit,
    help_key,
    grid_menu,
    frame_menu,
    load_key,
    cursor_to_origin,
    toggle_pck_mode,
    set_origin,
    set_mark,
    jump_to_mark,
    graph_key,
    text_key,
    clear_all,
    pen_menu,
    line_style_menu,
    shape_keys,
    save_or_quit,
};

Next run_checks(EditorState& st) {
    for (Check check : KEY_CHECKS) {
        Next next = check(st);
        if (next != Next::more_checks) return next;
    }
    return Next::more_checks;
}

}  // namespace

int reduce_shift_state(int raw) {
    if (raw >= 0 && raw <= 7) return raw & SHIFT_SHIFT;
    return raw;
}

void run_editor() {
    EditorState& st = editor_state();
    start_run(st);
    st.key_code = 0;
    while (scan(st) != SCAN_F10) {
        show_status(st);
        show_window_title(st);
        st.key_code = read_command_key();
        st.shift_state = static_cast<i16>(reduce_shift_state(read_shift_state()));
        Next next = run_checks(st);
        if (next == Next::abort) return;
        if (next == Next::quit) break;
        if (next == Next::end_pass) continue;
        cursor_on(st);
        st.shift_state = 0;
        show_command_legend();
    }
    end_run(st);
}
