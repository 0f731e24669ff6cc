#pragma once
// PCK image files: rectangles of the screen saved and put back as two-colour images.

// Lets the user stretch a rectangle from the cursor and writes the picture inside it to
// file_name (Shift JIS, as the editor holds names). Returns 2 whether it was saved,
// cancelled or could not be written; a failure is told on row 25 and never costs an
// existing file.
int save_pck_region(const char* file_name, int cursor_x, int cursor_y, int origin_x, int origin_y);
// Puts the image of file_name (as the file system spells it) with its top-left corner at
// (x, y) into all three planes. A file that cannot be opened or is no image is told in a
// dialog and nothing is drawn.
void load_pck_file(int x, int y, const char* file_name);
// Opens file_name for reading: the descriptor, or -1 after telling the user.
int open_image_file(const char* file_name);
