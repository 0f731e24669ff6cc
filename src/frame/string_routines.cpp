/*
 * Copies the start, end or middle of a string, with length_of treating a null src as empty and
 * copy_chars adding the terminator; dst and src must not overlap.
 */
#include "frame/string_routines.h"

#include <cstring>

namespace {

int length_of(const char* src) { return src ? static_cast<int>(std::strlen(src)) : 0; }

void copy_chars(char* dst, const char* from, int n) {
    std::memcpy(dst, from, static_cast<std::size_t>(n));
    dst[n] = '\0';
}

}  // namespace

void left_chars(char* dst, const char* src, int n) {
    int len = length_of(src);
    if (n < 1 || len < n) {
        dst[0] = '\0';
        return;
    }
    copy_chars(dst, src, n);
}

void right_chars(char* dst, const char* src, int n) {
    int len = length_of(src);
    if (n < 1 || len < n) {
        dst[0] = '\0';
        return;
    }
    copy_chars(dst, src + len - n, n);
}

void mid_chars(char* dst, const char* src, int start, int n) {
    int len = length_of(src);
    // With "ABCDE", start 4 and n 2 give "DE", while n 3 would need a sixth character and leaves
    // dst empty.
    if (start < 1 || len < start || n < 1 || len < n || len < start + n - 1) {
        dst[0] = '\0';
        return;
    }
    copy_chars(dst, src + start - 1, n);
}
