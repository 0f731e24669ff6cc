#pragma once
// Writing a picture file: the work file, the pending lines and the closing line, and the file
// helpers the save uses.

constexpr int SAVE_WRITTEN = 2;
constexpr int SAVE_ABANDONED = 0;
constexpr int SAVE_CANCELLED = -1;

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
