#include "picture/disk_names.h"

#include <optional>

#include "pc98/text_conversion.h"

namespace {

constexpr const char* INSIDE = "CP932";
constexpr const char* OUTSIDE = "UTF-8";

// Length of the UTF-8 character at text; 1 for a stray byte, so that an ASCII byte after it
// (a dot, say) is never swallowed.
std::size_t utf8_length(const char* text, std::size_t left) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t n = 1;
    if (lead >= 0xF0 && lead < 0xF8)
        n = 4;
    else if (lead >= 0xE0 && lead < 0xF0)
        n = 3;
    else if (lead >= 0xC0 && lead < 0xE0)
        n = 2;
    if (n > left) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

std::string disk_name(const char* sjis) {
    return convert_text(OUTSIDE, INSIDE, sjis, nullptr, utf8_length).value_or(std::string());
}

ShownName sjis_name(const char* disk) {
    ShownName shown;
    std::optional<std::string> strict = convert_text(INSIDE, OUTSIDE, disk, nullptr, utf8_length);
    if (strict) {
        // Some characters share one Shift JIS code; only a name that comes back unchanged
        // can be found again by its shown form.
        shown.exact = disk_name(strict->c_str()) == disk;
        shown.sjis = std::move(*strict);
        return shown;
    }
    shown.sjis = convert_text(INSIDE, OUTSIDE, disk, "?", utf8_length).value_or(std::string());
    return shown;
}
