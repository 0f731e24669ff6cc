/*
 * Saves a pixel array as a PNG through libpng. write_png owns the stdio stream, the row buffer and
 * the error text, and encode borrows all three while it drives libpng. A libpng failure goes
 * through on_png_error, which stores the message and jumps back into encode, so write_png sees a
 * plain false.
 */
#include "host/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct PngError {
    std::string message;
};

void on_png_error(png_structp png, png_const_charp message) {
    static_cast<PngError*>(png_get_error_ptr(png))->message = message;
    // libpng does not allow an error handler to return, so control goes back to the setjmp in
    // encode.
    std::longjmp(png_jmpbuf(png), 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Kept free of C++ objects with destructors: libpng leaves it through longjmp.
bool encode(std::FILE* f, const u32* pixels, int width, int height, png_bytep row,
            PngError& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error,
                                              on_png_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // An error in a later libpng call resumes here with a nonzero setjmp, so it shares the cleanup
    // with a failed info allocation.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const u32* src = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // The top byte is dropped: 0x00123456 is stored as 12, 34, 56 hex.
            row[3 * x] = static_cast<png_byte>(src[x] >> 16);
            row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const std::string& path, const u32* pixels, int width, int height,
               std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Allocated outside encode so that a longjmp cannot skip its destructor.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    PngError failure;
    bool ok = encode(f, pixels, width, height, row.data(), failure);
    // A full disk shows only at close.
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        // The message stays empty when only fclose failed; the error then ends at the path.
        error = "cannot write " + path + (failure.message.empty() ? "" : ": " + failure.message);
        std::remove(path.c_str());
    }
    return ok;
}
