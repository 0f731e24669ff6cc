#pragma once
// PCK image files: rectangles of the screen saved and put back as two-colour images.

// Lets the user choose a rectangle from the cursor and writes it to file_name.
int save_pck_region(const char* file_name, int cursor_x, int cursor_y, int origin_x, int origin_y);
// Puts the image of file_name with its top-left corner at (x, y).
void load_pck_file(int x, int y, const char* file_name);
