#include "picture/file_names.h"

namespace {

constexpr std::size_t DRIVE_MAX = 2;
constexpr std::size_t DIRECTORY_MAX = 65;
constexpr std::size_t BASE_MAX = 8;
constexpr std::size_t EXTENSION_MAX = 4;  // the dot and three characters

bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Byte length of the character at text[i]; a lead byte at the very end counts alone.
std::size_t char_length(const std::string& text, std::size_t i) {
    return is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// The longest prefix of at most max bytes that does not split a double-byte character.
std::string cut(const std::string& text, std::size_t max) {
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t next = end + char_length(text, end);
        if (next > max) break;
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace

NameParts split_name(const char* path) {
    NameParts parts;
    while (*path == ' ') ++path;
    std::string rest(path);

    if (rest.size() >= 2 && rest[1] == ':' && !is_lead_byte(static_cast<unsigned char>(rest[0]))) {
        parts.drive = rest.substr(0, DRIVE_MAX);
        rest.erase(0, DRIVE_MAX);
    }

    // Separators and dots are looked for character by character, so that the second byte
    // of a Shift JIS character (which may be 5Ch) is never taken for one.
    std::size_t after_separator = 0;
    std::size_t last_dot = std::string::npos;
    for (std::size_t i = 0; i < rest.size(); i += char_length(rest, i)) {
        if (char_length(rest, i) == 2) continue;
        if (rest[i] == '\\' || rest[i] == '/') {
            after_separator = i + 1;
            last_dot = std::string::npos;
        } else if (rest[i] == '.') {
            last_dot = i;
        }
    }
    parts.directory = cut(rest.substr(0, after_separator), DIRECTORY_MAX);
    std::string name = rest.substr(after_separator);
    if (last_dot != std::string::npos) {
        std::size_t dot = last_dot - after_separator;
        parts.extension = cut(name.substr(dot), EXTENSION_MAX);
        name.erase(dot);
    }
    parts.base = cut(name, BASE_MAX);
    return parts;
}
