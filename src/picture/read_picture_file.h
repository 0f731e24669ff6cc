#pragma once
// Reloading a picture file: its lines go into the work file and are drawn on the picture plane.

// Asked when the first line is not a picture header; true reads on.
using AskReadOn = bool (*)();

// Recreates the work file, copies the file's lines from the fifth on into it (less the
// closing line) and draws every record on the picture plane; the overlay is cleared and the
// cursor drawn again at the end. False when the picture did not reach the work file: the
// file would not open, the work file could not be recreated (its retry question was declined)
// or written, or the header question was declined. A null ask_read_on declines.
bool read_picture_file(const char* path, int cursor_x, int cursor_y, int origin_x, int origin_y,
                       AskReadOn ask_read_on);
