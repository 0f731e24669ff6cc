#pragma once
// Test helpers for dialogs: a host that feeds keys one at a time and keeps a copy of the text
// screen each time the program waits, and readers that turn cells back into Shift JIS bytes.
#include <cstring>
#include <string>
#include <vector>

#include "pc98/machine.h"
#include "pc98/text_screen.h"

namespace screen_script {

// Typed characters reach the dialogs through key_wait, which only looks at the low byte.
constexpr u16 typed(char c) { return static_cast<u16>(0x0100 | static_cast<unsigned char>(c)); }
constexpr u16 KEY_RETURN = 0x1C0D;
constexpr u16 KEY_ESC = 0x001B;
constexpr u16 KEY_BS = 0x0E08;
constexpr u16 KEY_SPACE = 0x3420;
constexpr u16 KEY_UP = 0x3A00;
constexpr u16 KEY_DOWN = 0x3D00;
constexpr u16 KEY_LEFT = 0x3B00;
constexpr u16 KEY_RIGHT = 0x3C00;
constexpr u16 KEY_HELP = 0x3F00;
constexpr u16 KEY_y = 0x1579;
constexpr u16 KEY_Y = 0x1559;
constexpr u16 KEY_n = 0x2E6E;
constexpr u16 KEY_I = 0x1769;
constexpr u16 KEY_Z = 0x297A;
constexpr u16 KEY_W = 0x1177;

inline std::vector<u16> typed_text(const char* bytes) {
    std::vector<u16> keys;
    for (const char* p = bytes; *p; ++p) keys.push_back(typed(*p));
    return keys;
}

inline std::vector<u16> join(std::initializer_list<std::vector<u16>> parts) {
    std::vector<u16> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class ScriptHost : public Host {
public:
    explicit ScriptHost(std::vector<u16> keys) : keys_(std::move(keys)) {}
    bool wait_for_input() override {
        if (next_ == keys_.size()) return false;
        screens_.push_back(machine().text);
        push_key(keys_[next_++]);
        return true;
    }
    void bell() override {}
    bool all_used() const { return next_ == keys_.size() && machine().keys.empty(); }
    std::size_t used() const { return next_; }
    // The text screen as it was when the n-th key (0-based) was asked for.
    const TextCells& screen(std::size_t n) const { return screens_.at(n); }

private:
    std::vector<u16> keys_;
    std::size_t next_ = 0;
    std::vector<TextCells> screens_;
};

inline u16 jis_to_sjis(u16 jis) {
    const int j1 = jis >> 8, j2 = jis & 0xFF;
    const int s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
    const int s2 = j2 + ((j1 & 1) ? (j2 >= 0x60 ? 0x20 : 0x1F) : 0x7E);
    return static_cast<u16>(s1 << 8 | s2);
}

// `count` cells from (column, row), 1-based, as Shift JIS bytes; a double-width character
// covers two cells.
inline std::string cells_text(const TextCells& cells, int column, int row, int count) {
    std::string out;
    for (int c = column - 1; c < column - 1 + count && c < TEXT_COLUMNS; ++c) {
        const u16 code = cells.code[row - 1][c];
        if (code <= 0xFF) {
            out += static_cast<char>(code);
            continue;
        }
        const u16 jis = static_cast<u16>(((code & 0x7F) + 0x20) << 8 | (code >> 8));
        const u16 sjis = jis_to_sjis(jis);
        out += static_cast<char>(sjis >> 8);
        out += static_cast<char>(sjis & 0xFF);
        ++c;  // the right half
    }
    return out;
}

inline std::string cells_text(int column, int row, int count) {
    return cells_text(machine().text, column, row, count);
}

// The cells that a text of that many bytes covers, read back from (column, row).
inline std::string text_at(const TextCells& cells, int column, int row, const char* text) {
    return cells_text(cells, column, row, static_cast<int>(std::strlen(text)));
}

inline std::string text_at(int column, int row, const char* text) {
    return text_at(machine().text, column, row, text);
}

inline bool same_cells(const TextCells& a, const TextCells& b) {
    return std::memcmp(a.code, b.code, sizeof a.code) == 0 &&
           std::memcmp(a.attr, b.attr, sizeof a.attr) == 0;
}

}  // namespace screen_script
