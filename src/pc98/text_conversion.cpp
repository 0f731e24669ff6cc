/*
 * Runs a whole text through iconv in pieces of up to 256 output bytes, stepping over what does not
 * convert by a length the caller's function gives, for which utf8_character_length suits UTF-8
 * input.
 */
#include "pc98/text_conversion.h"

#include <iconv.h>

#include <cerrno>

std::optional<std::string> convert_text(const char* to, const char* from, const std::string& text,
                                        const char* replacement, SkipLength skip) {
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
        // The output buffer is full, not the input bad: in and in_left have already moved past
        // what was converted, so the next round goes on from there.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: an invalid or cut-off sequence.
        if (!replacement) {
            ok = false;
            break;
        }
        result += replacement;
        // skip must return at least 1, or the same bytes would be tried for ever.
        std::size_t n = skip(in, in_left);
        if (n > in_left) n = in_left;
        in += n;
        in_left -= n;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    return result;
}

std::size_t utf8_character_length(const char* at, std::size_t left) {
    const auto lead = static_cast<unsigned char>(at[0]);
    std::size_t n = 1;
    if (lead >= 0xF0 && lead < 0xF8)
        n = 4;
    else if (lead >= 0xE0 && lead < 0xF0)
        n = 3;
    else if (lead >= 0xC0 && lead < 0xE0)
        n = 2;
    // E3h 81h at the end of the text announces 3 bytes with 2 left, so only E3h is passed over.
    if (n > left) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(at[i]) & 0xC0) != 0x80) return 1;
    return n;
}
