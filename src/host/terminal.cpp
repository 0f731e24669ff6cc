/*
 * Converts text between CP932 and UTF-8 and uses that to write messages and ask questions on a
 * terminal. A conversion that yields no value becomes an empty string, so callers get no separate
 * failure signal.
 */
#include "host/terminal.h"

#include <unistd.h>

#include "pc98/text_conversion.h"

namespace {

std::size_t one_byte(const char* /*at*/, std::size_t /*left*/) { return 1; }

}  // namespace

std::string sjis_to_utf8(const std::string& sjis) {
    return convert_text("UTF-8", "CP932", sjis, "\xEF\xBF\xBD", one_byte).value_or(std::string());
}

std::string utf8_to_sjis(const std::string& utf8) {
    return convert_text("CP932", "UTF-8", utf8, "", utf8_character_length).value_or(std::string());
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
        // No Return was typed, so this ends the prompt's line.
        std::fputc('\n', out);
        return 0;
    }
    // Only the first character counts, so "yes" is accepted too.
    return answer[0] == 'y' || answer[0] == 'Y' || answer[0] == '\n' || answer[0] == '\r';
}

bool stdin_is_terminal() { return isatty(STDIN_FILENO) != 0; }
