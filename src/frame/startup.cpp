#include "frame/startup.h"

#include <cstring>

#include "editor/editor_state.h"
#include "frame/options.h"
#include "frame/screen_reset.h"
#include "frame/usage.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "pc98/text_screen.h"

// The interrupt vectors the graphics ROM takes over have no counterpart here, so saving and
// restoring them are left out; every other step keeps its place.

bool start_up(int argc, const char* const* argv) {
    if (!graphics_open(2, 1000)) return false;
    gr_cls();
    ProcessState& p = process();
    p.pck_mode = 0;
    clear_picture_planes();
    txt_init();
    txt_clear_view();
    p.wide_screen = 0;
    p.unsaved = 0;
    p.run_mode = RUN_EDITOR;
    p.mark_x = 55;
    p.mark_y = 70;
    txt_cursor_mode(1);
    console_write("\x1b)0");
    console_write("\x1b[>1h");  // function-key line off
    std::strcpy(p.fig_ext, ".FIG");
    std::strcpy(p.picture_ext, "FIG");
    read_options(argc, argv, p);
    return true;
}

void exit_sequence() {
    reset_console();
    console_write("\x1b[m");
    console_write("\x1b[>5l");
    console_write("\x1b[>1l");
    txt_restore();
    clear_picture_planes();
    gr_screen(3, 0, 0, 1);
    graphics_close();
    if (process().run_mode == RUN_USAGE) show_usage();
}
