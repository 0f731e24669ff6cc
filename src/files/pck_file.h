#pragma once
// PCK files on disk, apart from the screen. The layout is the graphics ROM's rectangle image:
// width and height in dots as little-endian words, then per row the three planes,
// ceil(width / 8) bytes each, leftmost dot in the high bit. Nothing else is in the file.
#include <cstddef>
#include <memory>

#include "pc98/types.h"

constexpr std::size_t PCK_HEADER_BYTES = 4;

// Bytes of the image of a width x height rectangle, header included.
std::size_t pck_image_size(std::size_t width, std::size_t height);

enum class PckRead {
    ok,
    empty,       // length 0
    too_short,   // shorter than the header
    wrong_size,  // length differs from what the header's width and height need, or one is 0
    not_read,    // a read failed
    no_memory,
};

struct PckImage {
    std::unique_ptr<u8[]> bytes;
    std::size_t size = 0;
};

// Reads the whole image from an open file. The length is checked against the header before
// anything is allocated, so a damaged header never asks for more memory than the file holds.
PckRead read_pck_image(int fd, PckImage& image);

enum class PckWrite {
    written,
    not_created,  // no file could be made there, or the target is read-only
    not_written,  // a write, the sync or the rename failed
};

// Writes the image into a new file beside path and renames it over path once it is complete
// and on disk; on any failure the new file is removed and an old path is left as it was.
PckWrite write_pck_image(const char* path, const u8* bytes, std::size_t size);
