#pragma once
// The file selector: a page of the current directory's files of one extension to choose from.
#include <string>

constexpr int SELECT_RESULT_SIZE = 10;

// 1 when the caller must call again (the directory changed or a fresh list was asked for),
// 0 when finished: result then holds the chosen base name without extension, or is empty.
int select_file(const char* extension, char* result);

// The same; on a choice `chosen` also receives the file's name as the file system spells it,
// which is the name to open: the shown name may be cut or differ in case from the extension.
int select_file(const char* extension, char* result, std::string& chosen);
