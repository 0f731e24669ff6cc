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
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: an invalid or cut-off sequence.
        if (!replacement) {
            ok = false;
            break;
        }
        result += replacement;
        std::size_t n = skip(in, in_left);
        if (n > in_left) n = in_left;
        in += n;
        in_left -= n;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    return result;
}
