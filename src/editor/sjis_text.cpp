#include "editor/sjis_text.h"

namespace {

// Byte positions have to be walked from the start: a trail byte can look like a lead byte.
template <typename Visit>
void for_each_char(const char* text, std::size_t n, Visit visit) {
    std::size_t i = 0;
    while (i < n) {
        const std::size_t width = is_sjis_lead(static_cast<unsigned char>(text[i])) ? 2 : 1;
        visit(i, width);
        i += width;
    }
}

}  // namespace

std::size_t sjis_char_boundary(const char* text, std::size_t n) {
    std::size_t end = 0;
    for_each_char(text, n, [&](std::size_t start, std::size_t width) {
        if (start + width <= n) end = start + width;
    });
    return end;
}

std::size_t sjis_last_char_start(const char* text, std::size_t length) {
    std::size_t last = 0;
    for_each_char(text, length, [&](std::size_t start, std::size_t) { last = start; });
    return last;
}
