#pragma once
// The C command: circles and arcs.
#include "editor/editor_state.h"

void circle_command(EditorState& st);
