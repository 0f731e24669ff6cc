#pragma once
// The R command: polygons, optionally filled.
#include "editor/editor_state.h"

void polygon_command(EditorState& st);
