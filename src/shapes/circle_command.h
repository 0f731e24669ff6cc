#pragma once
// The C command: circles and arcs centred at the cursor.
#include "editor/editor_state.h"

void circle_command(EditorState& st);
