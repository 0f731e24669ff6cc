#pragma once
// In-process tests of the editor start from a machine just switched on and an editor that
// has drawn nothing.
#include "editor/editor_state.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "picture/pending_lines.h"

// The machine reset with its graphics on and the overlay selected, the editor's and the
// process's state as at start-up, and no pending lines.
inline void start_fresh_editor() {
    reset_machine();
    graphics_open(0);
    gr_screen(2, 0, 0, 7);
    editor_state() = EditorState{};
    process() = ProcessState{};
    clear_pending_lines();
}
