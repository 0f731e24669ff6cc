/*
 * Formats typed text as a record for a pending slot and parses its \put line back. Both directions
 * share the header's placement formulas: dot (100, 20) is written as \put(620,330) and reads back
 * as (100, 20). Dollar signs stay in the record; only text_shown drops them.
 */
#include "picture/text_record.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "picture/pending_lines.h"
#include "picture/tpic_writers.h"

bool write_text_record(char* slot, int x, int y, const char* typed) {
    slot[0] = '\0';
    if (std::strlen(typed) > TEXT_RECORD_MAX_TEXT) return false;
    char put_x[16];
    char put_y[16];
    format_number(put_x, sizeof put_x, text_put_x(x));
    format_number(put_y, sizeof put_y, text_put_y(y));
    const int n = std::snprintf(slot, PENDING_LINE_SIZE, "\\special{ip}%%\n\\put(%s,%s){%s}%%\n", put_x,
                                put_y, typed);
    // snprintf returns the length it needed, so a result of PENDING_LINE_SIZE or more means a cut
    // record, which is emptied rather than kept.
    if (n < 0 || n >= PENDING_LINE_SIZE) {
        slot[0] = '\0';
        return false;
    }
    return true;
}

std::string text_shown(const char* typed) {
    std::string shown;
    for (const char* p = typed; *p; ++p)
        if (*p != '$') shown += *p;
    return shown;
}

namespace {

// Kept to the 16 bits of screen positions, so that the conversion cannot overflow.
int coordinate(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int>(value < INT16_MIN ? INT16_MIN : value > INT16_MAX ? INT16_MAX : value);
}

}  // namespace

bool read_text_record(const std::string& line, TextRecord& record) {
    if (line.rfind("\\put(", 0) != 0) return false;
    const int put_x = coordinate(line.c_str() + 5);
    const std::size_t comma = line.find(',', 5);
    const std::size_t close = line.find(')', 5);
    // A comma after the parenthesis belongs to the text, not the coordinates.
    if (comma == std::string::npos || close == std::string::npos || comma > close) return false;
    const int put_y = coordinate(line.c_str() + comma + 1);
    const std::size_t open = line.find('{', close);
    // Searching from the end keeps braces inside the text: {a{b}c}% yields a{b}c.
    const std::size_t last = line.rfind('}');
    if (open == std::string::npos || last == std::string::npos || last < open) return false;
    // The record is filled only after every check has passed.
    record.x = text_dot_x(put_x);
    record.y = text_dot_y(put_y);
    record.text = line.substr(open + 1, last - open - 1);
    return true;
}
