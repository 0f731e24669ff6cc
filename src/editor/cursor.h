#pragma once
// The cross-hair cursor, the grid, the rulers and the size of the drawing area. All of it
// draws on the selected plane unless said otherwise (plane 0 between commands).

void draw_cursor(int x, int y, int origin_x, int origin_y);
void erase_cursor(int x, int y, int which);  // 0 both lines, 1 vertical, 2 horizontal
// Moves by the grid pitch of the running session (one dot with Shift); always redraws.
void move_cursor(int key_code, int shift_state, short& x, short& y, int origin_x, int origin_y);
void jump_cursor(short& x, short& y, int origin_x, int origin_y);
void clear_drawing_area();
void draw_grid(int choice);
void draw_rulers();
void set_frame_size(int choice, int x, int y, int origin_x, int origin_y);
void draw_plus_mark(int x, int y);
void draw_cross_mark(int x, int y);
