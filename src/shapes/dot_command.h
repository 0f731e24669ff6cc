#pragma once
// The P command: dots at the cursor.
#include "editor/editor_state.h"

void dot_command(EditorState& st);
