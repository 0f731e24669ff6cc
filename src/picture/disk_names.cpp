#include "picture/disk_names.h"

#include <optional>

#include "pc98/text_conversion.h"

namespace {

constexpr const char* INSIDE = "CP932";
constexpr const char* OUTSIDE = "UTF-8";

}  // namespace

std::string disk_name(const char* sjis) {
    return convert_text(OUTSIDE, INSIDE, sjis, nullptr, utf8_character_length).value_or(std::string());
}

ShownName sjis_name(const char* disk) {
    ShownName shown;
    std::optional<std::string> strict = convert_text(INSIDE, OUTSIDE, disk, nullptr, utf8_character_length);
    if (strict) {
        // Some characters share one Shift JIS code; only a name that comes back unchanged
        // can be found again by its shown form.
        shown.exact = disk_name(strict->c_str()) == disk;
        shown.sjis = std::move(*strict);
        return shown;
    }
    shown.sjis = convert_text(INSIDE, OUTSIDE, disk, "?", utf8_character_length).value_or(std::string());
    return shown;
}
