#pragma once
// The R command: closed polygons of up to 100 plotted points, optionally filled from the
// cursor position the command started at.
#include "editor/editor_state.h"

void polygon_command(EditorState& st);
