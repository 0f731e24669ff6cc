#pragma once
// What every shape command shares: the confirmation question, the fill questions, the
// ending that draws and writes a confirmed shape, and the screen shading tiles.
#include <array>
#include <functional>

#include "editor/editor_state.h"
#include "pc98/types.h"

// confirm_shape modes.
constexpr int CONFIRM_PLAIN = 0;    // every shape with nothing to add
constexpr int CONFIRM_ARC = 3;      // circles, arcs and ellipses asked for a dashed line
constexpr int CONFIRM_GRAPH = 4;    // the function graph: also the redraw keys and HELP
constexpr int CONFIRM_ERASE = 5;    // rectangle erase
constexpr int CONFIRM_POLYGON = 6;  // polygons

// confirm_shape results; the redraw results come in the graph mode only.
constexpr int CONFIRM_CANCELLED = 0;
constexpr int CONFIRM_OK = 1;
constexpr int CONFIRM_REINPUT = 3;  // I
constexpr int CONFIRM_ZOOM_IN = 4;  // Z
constexpr int CONFIRM_ZOOM_OUT = 5; // W
constexpr int CONFIRM_UP = 6;
constexpr int CONFIRM_DOWN = 7;
constexpr int CONFIRM_LEFT = 8;
constexpr int CONFIRM_RIGHT = 9;

// Asks whether to keep the shape just previewed; blocks until an answering key.
int confirm_shape(int mode);
// The graph mode's help page of redraw keys; returns after any key.
void show_redraw_help();

// The shapes that ask about filling; they differ in prompt row, texts and the empty answer.
constexpr int FILL_BOX = 1;      // row 22, empty density gives 5
constexpr int FILL_CIRCLE = 2;   // row 22, empty density gives no fill
constexpr int FILL_ELLIPSE = 3;  // row 22, empty density gives 5
constexpr int FILL_POLYGON = 4;  // row 23, asks for the inside point, empty gives no fill

// Sets state.fill_density and state.draw_border from the user's answers. Returns 1 when the
// command goes on, 0 when a polygon's inside-point question was not answered yes (the
// function-key bar has then been redrawn and the command must end at once).
int ask_fill(EditorState& state, int shape);
// No fill, with a border: how every shape command leaves the fill settings.
inline void reset_fill(EditorState& state) {
    state.fill_density = 99;
    state.draw_border = 1;
}

// The ending of a shape command: draws the shape once more on the overlay, asks
// confirm_shape(mode), clears the overlay; on Return sets unsaved, draws the shape on the
// picture plane and calls write (which updates state.pending_count); then redraws the cursor,
// puts the fill settings back and redraws the function-key bar. `draw` draws the shape on the
// selected plane in the given colour. Returns the answer of confirm_shape.
int finish_shape(EditorState& state, int mode, const std::function<void(int colour)>& draw,
                 const std::function<void()>& write);

// Shading tiles. The one-row tile of a density (circles, ellipses) and the four-row tile
// (boxes of densities 1 to 9, polygons, the erase preview at density 11).
u8 shading_row(const EditorState& state, int density);
std::array<u8, 4> shading_tile(const EditorState& state, int density);

// Lines and boxes as the shape commands show them: dashed with pattern CCCCh for style 2,
// drawn three times one dot apart for the thick pen (2).
constexpr u16 DASH_PATTERN = 0xCCCC;
void draw_shape_line(int x1, int y1, int x2, int y2, int colour, int line_style, int pen_size);
void draw_shape_box(int x1, int y1, int x2, int y2, int colour, int line_style, int pen_size);
