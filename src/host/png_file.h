#pragma once
// Screenshots as PNG files.
#include <string>

#include "pc98/types.h"

// Writes width x height pixels (0x00RRGGBB, rows top to bottom) as an 8-bit RGB PNG.
// Returns false and sets error (UTF-8) when the file cannot be written.
bool write_png(const std::string& path, const u32* pixels, int width, int height,
               std::string& error);
