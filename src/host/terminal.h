#pragma once
// The user's terminal in usage and batch modes: Shift JIS texts are shown as UTF-8.
#include <cstdio>
#include <string>

// Converts Shift JIS (CP932) bytes to UTF-8; bytes that do not convert become U+FFFD.
std::string sjis_to_utf8(const std::string& sjis);
// Converts UTF-8 to Shift JIS (CP932); characters without a Shift JIS form are dropped.
std::string utf8_to_sjis(const std::string& utf8);
// Writes Shift JIS text to a stream as UTF-8.
void terminal_write_sjis(std::FILE* stream, const char* sjis);
// Asks a yes/no question on the terminal: the Shift JIS text goes to `out`, the answer is
// read as a line from `in`. 1 for "y", "Y" or Return alone, 0 otherwise (end of input too).
int terminal_ask_yes_no(const char* sjis, std::FILE* in = stdin, std::FILE* out = stderr);
// Whether standard input is a terminal that can be asked.
bool stdin_is_terminal();
