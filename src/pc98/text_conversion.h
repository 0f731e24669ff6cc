#pragma once
// Character set conversion of whole texts through iconv, for the edges where Shift JIS meets
// UTF-8 (the terminal, file names). Pure bytes in, bytes out.
#include <cstddef>
#include <optional>
#include <string>

// How many input bytes to pass over at a sequence that does not convert; `left` bytes remain.
using SkipLength = std::size_t (*)(const char* at, std::size_t left);

// Length of the UTF-8 character at `at`; 1 for a stray byte or a cut-off or broken sequence,
// so that an ASCII byte after it (a dot, a letter) is never swallowed with it.
std::size_t utf8_character_length(const char* at, std::size_t left);

// `text` converted from the character set `from` to `to`; nothing when iconv knows neither.
// At a sequence without a counterpart: with `replacement`, that text is put in its place and
// skip() bytes are passed over; without it, the conversion gives nothing.
std::optional<std::string> convert_text(const char* to, const char* from, const std::string& text,
                                        const char* replacement, SkipLength skip);
