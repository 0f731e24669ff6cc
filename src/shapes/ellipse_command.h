#pragma once
// The O command: ellipses and elliptic arcs.
#include "editor/editor_state.h"

void ellipse_command(EditorState& st);
