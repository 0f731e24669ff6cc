#pragma once
// Cell access shared by the text-screen files. Positions are 0-based; anything outside the
// 80 x 25 grid is dropped on write and reads as 0, so a bad rectangle never touches memory
// beyond the cells.
#include "pc98/machine.h"

namespace text_cells {

constexpr u16 SPACE = 0x0020;

inline bool inside(int column, int row) {
    return column >= 0 && column < TEXT_COLUMNS && row >= 0 && row < TEXT_ROWS;
}

inline void put(int column, int row, u16 code, u16 attr) {
    if (!inside(column, row)) return;
    machine().text.code[row][column] = code;
    machine().text.attr[row][column] = attr;
}

inline void put_code(int column, int row, u16 code) {
    if (inside(column, row)) machine().text.code[row][column] = code;
}

inline void put_attr(int column, int row, u16 attr) {
    if (inside(column, row)) machine().text.attr[row][column] = attr;
}

inline u16 code_at(int column, int row) {
    return inside(column, row) ? machine().text.code[row][column] : 0;
}

inline u16 attr_at(int column, int row) {
    return inside(column, row) ? machine().text.attr[row][column] : 0;
}

// Columns first..last of one row set to code and attr.
inline void fill_row(int row, int first, int last, u16 code, u16 attr) {
    for (int c = first; c <= last; ++c) put(c, row, code, attr);
}

inline void move_hardware_cursor(int column, int row) {
    machine().text.cursor_column = column;
    machine().text.cursor_row = row;
}

inline int cell_offset(int column, int row) { return row * 160 + column * 2; }

}  // namespace text_cells
