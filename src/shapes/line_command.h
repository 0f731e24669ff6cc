#pragma once
// Lines and arrows, and the two-point placement loop they share with the box command.
#include "editor/editor_state.h"

// Shape kinds of the two-point placement.
constexpr int SHAPE_LINE = 1;
constexpr int SHAPE_BOX = 2;
constexpr int SHAPE_ARROW = 3;
constexpr int SHAPE_ERASE = 4;

// The L (25h) and V (2Ch) commands. B (2Dh) belongs to the box command, which reuses the
// placement pieces below.
void line_command(EditorState& st, int scan_code);

// How a shape follows the end point while it is placed. take_back draws with colour 0 what
// draw drew; both read the start (cursor_x, cursor_y) and the end (second_x, second_y).
struct PlacementPreview {
    void (*take_back)(const EditorState& st);
    void (*draw)(const EditorState& st);
};

// The instruction in the message window, or on row 25 in the enlarged area.
void show_placement_text(EditorState& st, const char* text);
// Reads keys until Return or ESC, moving the end point and its preview; returns that scan code.
int place_end_point(EditorState& st, const PlacementPreview& preview);
// ESC while placing: overlay cleared, cursor back at the start, nothing written.
void end_placement_cancelled(EditorState& st);
// After the question, whatever the answer: the cursor moves to the end point, fill reset.
void end_placement_confirmed(EditorState& st);

// The screen arrowhead at (x2, y2) for the arrow from (x1, y1); colour 7 draws, 0 takes back.
void draw_arrowhead(int x1, int y1, int x2, int y2, int colour);
