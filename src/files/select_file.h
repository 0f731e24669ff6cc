#pragma once
// The file selector: a page of the current directory's files of one extension to choose from.

constexpr int SELECT_RESULT_SIZE = 10;

// 1 when the caller must call again (the directory changed or a fresh list was asked for),
// 0 when finished: result then holds the chosen base name without extension, or is empty.
int select_file(const char* extension, char* result);
