#include "host/terminal.h"

#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Length of the UTF-8 sequence that begins with this byte (1 for stray bytes).
std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Runs iconv over the whole input; on a byte sequence it cannot take it appends `replacement`
// and skips what skip() says.
template <typename Skip>
std::string convert(const char* to, const char* from, const std::string& text,
                    const char* replacement, Skip skip) {
    std::string result;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return result;
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char buffer[256];
    while (in_left > 0) {
        char* out = buffer;
        std::size_t out_left = sizeof buffer;
        std::size_t r = iconv(cd, &in, &in_left, &out, &out_left);
        result.append(buffer, static_cast<std::size_t>(out - buffer));
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: an invalid or cut-off sequence.
        result += replacement;
        std::size_t n = skip(static_cast<unsigned char>(*in));
        if (n > in_left) n = in_left;
        in += n;
        in_left -= n;
    }
    iconv_close(cd);
    return result;
}

}  // namespace

std::string sjis_to_utf8(const std::string& sjis) {
    return convert("UTF-8", "CP932", sjis, "\xEF\xBF\xBD", [](unsigned char) { return std::size_t{1}; });
}

std::string utf8_to_sjis(const std::string& utf8) {
    return convert("CP932", "UTF-8", utf8, "", utf8_length);
}

void terminal_write_sjis(std::FILE* stream, const char* sjis) {
    std::string text = sjis_to_utf8(sjis);
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

int terminal_ask_yes_no(const char* sjis, std::FILE* in, std::FILE* out) {
    terminal_write_sjis(out, sjis);
    char answer[64];
    if (!std::fgets(answer, sizeof answer, in)) {
        std::fputc('\n', out);
        return 0;
    }
    return answer[0] == 'y' || answer[0] == 'Y' || answer[0] == '\n' || answer[0] == '\r';
}

bool stdin_is_terminal() { return isatty(STDIN_FILENO) != 0; }
