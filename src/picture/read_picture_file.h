#pragma once
// Reloading a picture file: its lines go into the work file and are drawn on the picture plane.

// Asked when the first line is not a picture header; true reads on.
using AskReadOn = bool (*)();

// The cursor and origin only serve to draw the editor's cursor again at the end.
void read_picture_file(const char* path, int cursor_x, int cursor_y, int origin_x, int origin_y,
                       AskReadOn ask_read_on);
