#pragma once
// The state the editor's commands share, and the process-wide flags the frame sets up.
#include "pc98/text_window.h"
#include "pc98/types.h"

constexpr int RUN_USAGE = 0;
constexpr int RUN_EDITOR = 1;
constexpr int RUN_BATCH = 2;

constexpr u16 KEY_CONSUMED = 0x2900;
constexpr int TILE_COUNT = 12;

// Process-wide values: established by the frame at start-up, changed by the editor.
struct ProcessState {
    i16 run_mode = RUN_EDITOR;
    i16 pck_mode = 0;
    i16 wide_screen = 0;
    i16 unsaved = 0;
    i16 mark_x = 55, mark_y = 70;
    char picture_ext[10] = "FIG";  // at most 9 characters, no dot
    char fig_ext[6] = ".FIG";
};

ProcessState& process();

// EditorState::line_style and pen_size values.
constexpr int LINE_SOLID = 1;
constexpr int LINE_DASHED = 2;
constexpr int PEN_THICK = 2;

struct EditorState {
    i16 cursor_x = 55, cursor_y = 70;
    i16 origin_x = 55, origin_y = 70;
    i16 second_x = 0, second_y = 0;
    i16 line_style = 1;    // 1 solid, 2 dashed
    i16 pen_size = 1;      // 1 normal, 2 thick, 3 thin
    i16 grid_choice = 1;   // 1 none, 2 "2 mm", 3 "5 mm", 4 "10mm"
    i16 grid_pitch = 20;   // cursor step and grid spacing in dots
    i16 fill_density = 99;  // 0-10, 99 no fill, 11 rectangle erase
    i16 draw_border = 1;
    i16 pending_count = 0;
    char file_name[20] = "";  // at most 19 characters
    u16 key_code = 0;
    i16 shift_state = 0;      // reduced
    // Shading tiles, one byte each; fills pass the address of a tile.
    u8 tile_patterns[TILE_COUNT] = {0x00, 0x11, 0x33, 0x44, 0x55, 0xAA,
                                    0x77, 0x88, 0xAA, 0xBB, 0xFF, 0x22};
    TextWindow message_window;  // rows 21 to 24
};

// The one record of the running session (the cursor code reads its grid pitch).
EditorState& editor_state();
