#pragma once
// The four-row fill tile of a density, built from the session's one-byte shading patterns
// (TILE_COUNT of them): the pattern, a blank row, the next density's pattern, a blank row.
#include <array>

#include "pc98/types.h"

std::array<u8, 4> four_row_tile(const u8* patterns, int pattern_count, int density);
