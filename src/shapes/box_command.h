#pragma once
// The B command: boxes, and with Shift the rectangle erase (shift_state 1).
#include "editor/editor_state.h"

void box_command(EditorState& st);
