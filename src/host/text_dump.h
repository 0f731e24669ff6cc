#pragma once
// The text screen as UTF-8: what a text dump (@text) writes.
#include <string>

#include "pc98/types.h"

// The character a single-byte cell shows, in UTF-8: ASCII, half-width katakana, and the
// PC-98 graphic characters as their Unicode look-alikes (box drawing, blocks, ...).
std::string single_byte_utf8(u8 byte);

// One line per row of the 80 x 25 cells, each ended by "\n", trailing blanks removed.
// A double-width character is written once for its two cells; a half whose partner is
// missing shows as a blank, as the screen then shows no whole character.
std::string text_screen_utf8();
