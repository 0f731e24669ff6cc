#include "picture/shading_tiles.h"

std::array<u8, 4> four_row_tile(const u8* patterns, int pattern_count, int density) {
    // The erase hatch has no entry after it; its second stroke is ours, offset so the
    // rectangle reads as hatched rather than striped.
    constexpr u8 ERASE_SECOND_ROW = 0x88;
    if (density < 0 || density >= pattern_count) return {0, 0, 0, 0};
    const u8 next = density + 1 < pattern_count ? patterns[density + 1] : ERASE_SECOND_ROW;
    return {patterns[density], 0x00, next, 0x00};
}
