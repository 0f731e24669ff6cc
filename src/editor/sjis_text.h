#pragma once
// Shift JIS byte strings as the line editors see them: a lead byte and its trail byte form
// one character and are kept or removed together.
#include <cstddef>

constexpr bool is_sjis_lead(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr bool is_sjis_trail(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The longest prefix of the first `n` bytes of `text` that ends between two characters.
std::size_t sjis_char_boundary(const char* text, std::size_t n);
// Where the last character of the first `length` bytes of `text` starts.
std::size_t sjis_last_char_start(const char* text, std::size_t length);
