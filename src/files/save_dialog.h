#pragma once
// The f.1 dialog: asks for the name (and about an existing file), then writes the picture or,
// in PCK mode, hands over to the image writer.
#include "editor/editor_state.h"
#include "picture/save_picture.h"

// 2 written, 0 given up after a failure, -1 cancelled. unsaved is cleared only by a picture
// save that was written.
int save_dialog(EditorState& st);

// Empties the rename prompt's remembered answer, as at the start of an editor run.
void forget_rename_answer();
