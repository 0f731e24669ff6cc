#pragma once
// Saving the picture: the f.1 dialog, the picture file writer and the file helpers it uses.
#include <cstddef>

#include "editor/editor_state.h"

constexpr int SAVE_WRITTEN = 2;
constexpr int SAVE_ABANDONED = 0;
constexpr int SAVE_CANCELLED = -1;

// Asks for the name (and about an existing file), then writes the picture or, in PCK mode,
// hands over to the image writer. 2 written, 0 given up after a failure, -1 cancelled.
// unsaved is cleared only by a picture save that was written.
int save_dialog(EditorState& st);

// Work file, pending slots 0 to count - 1 and "\end{picture}\n" into path. The new file is
// built beside the target and renamed over it when complete, so a failure never costs the old
// file. 2 written, 0 the user gave up after a failure.
int save_picture(int count, const char* path);

// 0 copied (with the source's modification time), 1 no buffer, 2 source not opened,
// 3 destination not created.
int copy_file(const char* source, const char* destination);

// True when an ordinary file of that name exists in its directory; '*' and '?' in the
// name part match as in a directory search.
bool file_exists(const char* path);

// Empties the rename prompt's remembered answer, as at the start of an editor run.
void forget_rename_answer();
