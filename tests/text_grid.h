#pragma once
// Helpers for tests that look at the text cells: snapshots and single-byte row text.
#include <string>

#include "pc98/machine.h"

struct CellSnapshot {
    TextCells cells;
    CellSnapshot() : cells(machine().text) {}
    bool operator==(const CellSnapshot& other) const {
        for (int r = 0; r < TEXT_ROWS; ++r)
            for (int c = 0; c < TEXT_COLUMNS; ++c)
                if (cells.code[r][c] != other.cells.code[r][c] || cells.attr[r][c] != other.cells.attr[r][c])
                    return false;
        return true;
    }
};

inline u16 code_at(int column, int row) { return machine().text.code[row][column]; }  // 0-based
inline u16 attr_at(int column, int row) { return machine().text.attr[row][column]; }

// Low bytes of columns first..last of a 0-based row, zero cells shown as '.'.
inline std::string row_bytes(int row, int first = 0, int last = TEXT_COLUMNS - 1) {
    std::string s;
    for (int c = first; c <= last; ++c) {
        u16 code = code_at(c, row);
        s += code == 0 ? '.' : static_cast<char>(code & 0xFF);
    }
    return s;
}

// Fills every cell with a code and attribute that tell cells apart.
inline void fill_distinct() {
    for (int r = 0; r < TEXT_ROWS; ++r)
        for (int c = 0; c < TEXT_COLUMNS; ++c) {
            machine().text.code[r][c] = static_cast<u16>('A' + (r * 7 + c) % 26);
            machine().text.attr[r][c] = static_cast<u16>(0x21 + 2 * (c % 8));
        }
}
