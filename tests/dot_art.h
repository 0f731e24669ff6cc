#pragma once
// Small regions of a graphics plane as text, one line per dot row: '#' set, '.' clear.
#include <string>

#include "pc98/machine.h"

// Dots off the screen read as clear.
inline bool plane_dot(int plane, int x, int y) {
    if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return false;
    return machine().gr.planes[plane][y][x >> 3] & (0x80 >> (x & 7));
}

inline std::string dot_art(int plane, int x, int y, int w, int h) {
    std::string s;
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) s += plane_dot(plane, col, row) ? '#' : '.';
        s += '\n';
    }
    return s;
}

inline int plane_count(int plane) {
    int n = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) n += plane_dot(plane, x, y);
    return n;
}
