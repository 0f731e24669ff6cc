#pragma once
// The P command: a black dot at the cursor.
#include "editor/editor_state.h"

void dot_command(EditorState& st);
