#pragma once
// Text windows: a saved rectangle of cells with a frame, a shadow, a title and a view of
// their own. Closed in the reverse order of opening.
#include <memory>

#include "pc98/text_screen.h"
#include "pc98/types.h"

constexpr int WIN_ROUNDED = 1;
constexpr int WIN_BAND = 2;      // frame cells only coloured, no ruled lines
constexpr int WIN_NO_FRAME = 4;  // the whole rectangle is text area
constexpr int WIN_SHADOW = 8;

struct TextWindow {
    i16 x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // 1-based; x2, y2 include the shadow
    TextView view;
    std::unique_ptr<u16[]> save;  // covered cells and strips; null while closed
};

// frame_attr is ignored with WIN_NO_FRAME, shadow_attr without WIN_SHADOW (pass 0).
int win_open(TextWindow& win, int x1, int y1, int x2, int y2, int flags, int attr, int frame_attr,
             int shadow_attr = 0);
void win_close(TextWindow& win);
void win_clear(TextWindow& win);
void win_locate(TextWindow& win, int column, int row);
void win_puts(TextWindow& win, const char* text);
int win_printf(TextWindow& win, const char* format, ...) __attribute__((format(printf, 2, 3)));
void win_set_attr(TextWindow& win, int colour);
void win_title(TextWindow& win, int where, int align, int colour, const char* text);
int draw_frame(int x1, int y1, int x2, int y2, int flags, int attr, int frame_attr, int shadow_attr);
