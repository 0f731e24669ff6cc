#pragma once
// The text record, "\special{ip}%" and "\put(X,Y){text}%" in one slot, and where its text goes
// on the screen. Writing and reading use the same placement, so a reloaded text lands where
// it was typed.
#include <cstddef>
#include <string>

// The longest typed text a slot holds: 89 bytes less the record's frame with the widest
// coordinates of the screen (X "-380" to "6010", Y "-3460" to "530").
constexpr std::size_t TEXT_RECORD_MAX_TEXT = 55;

// The \put coordinates of a text with its left edge at dot x and its baseline on row y.
constexpr int text_put_x(int x) { return x * 10 - 380; }
constexpr int text_put_y(int y) { return 530 - y * 10; }
// And back, truncating toward zero.
constexpr int text_dot_x(int put_x) { return (put_x + 380) / 10; }
constexpr int text_dot_y(int put_y) { return (530 - put_y) / 10; }

// Fills slot (PENDING_LINE_SIZE bytes) with the record of the typed text at dot (x, y).
// False, and the slot left empty, for a text longer than TEXT_RECORD_MAX_TEXT.
bool write_text_record(char* slot, int x, int y, const char* typed);

// The typed text less every "$": what the screen shows of it.
std::string text_shown(const char* typed);

struct TextRecord {
    int x = 0, y = 0;  // dots, as text_dot_x and text_dot_y give them
    std::string text;  // between the "{" and the last "}" of the line, as written
};

// Reads a "\put(X,Y){text}%" line; false when it is not one.
bool read_text_record(const std::string& line, TextRecord& record);
