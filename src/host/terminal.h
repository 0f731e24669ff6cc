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
