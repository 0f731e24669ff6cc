#include "picture/disk_names.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <optional>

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

// The whole text converted, or nothing when some byte sequence has no counterpart. With
// `replace_with`, such a sequence (one UTF-8 character) is replaced instead.
std::optional<std::string> convert(const char* to, const char* from, const std::string& text,
                                   const char* replace_with = nullptr) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string result;
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    bool ok = true;
    while (in_left > 0) {
        char buffer[256];
        char* out = buffer;
        std::size_t out_left = sizeof buffer;
        std::size_t r = iconv(cd, &in, &in_left, &out, &out_left);
        result.append(buffer, static_cast<std::size_t>(out - buffer));
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        if (!replace_with) {
            ok = false;
            break;
        }
        result += replace_with;
        std::size_t skip = utf8_length(in, in_left);
        in += skip;
        in_left -= skip;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    return result;
}

}  // namespace

std::string disk_name(const char* sjis) {
    return convert(OUTSIDE, INSIDE, sjis).value_or(std::string());
}

ShownName sjis_name(const char* disk) {
    ShownName shown;
    std::optional<std::string> strict = convert(INSIDE, OUTSIDE, disk);
    if (strict) {
        // Some characters share one Shift JIS code; only a name that comes back unchanged
        // can be found again by its shown form.
        shown.exact = disk_name(strict->c_str()) == disk;
        shown.sjis = std::move(*strict);
        return shown;
    }
    shown.sjis = convert(INSIDE, OUTSIDE, disk, "?").value_or(std::string());
    return shown;
}
