#pragma once
// Writers of the picture text: tpic specials built from screen dots into the pending slots.
// Writers that take pending_count fill slot pending_count, count it and return the new count.

// Formats a number as the picture files print it: five significant digits, general form.
// Writes at most size - 1 bytes and a NUL; returns the length.
int format_number(char* out, int size, double value);

int write_path_point(int pending_count, int x10, int y10);
void write_shading(char* slot, int density);
void write_path_end(char* slot, int kind);  // 1 fp, 0 ip, 3 da 0.05, else nothing
void write_center(char* slot, int x, int y);
int write_arc(char* slot, int cx, int cy, int rx, int ry, double angle1, double angle2, int kind,
              int pending_count);
int write_line(int pending_count, int x1, int y1, int x2, int y2, int style);
int write_box(int density, int pending_count, int x1, int y1, int x2, int y2, int style, int border);
int write_arrow(int pending_count, int x1, int y1, int x2, int y2, int style);
// Shows the pen-size menu; writes the pn line of the choice and stores it in pen_size.
int choose_pen_size(short& pen_size, int pending_count);
