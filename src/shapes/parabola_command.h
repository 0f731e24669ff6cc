#pragma once
// The W command: parabolas through a vertex and an end point.
#include "editor/editor_state.h"

void parabola_command(EditorState& st);
