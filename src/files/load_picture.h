#pragma once
// The f.2 load: the extension, the file selector, then the picture reader or, in PCK mode,
// the image loader.

// file_name is the editor's 20-byte field; it receives the chosen name with its extension.
// unsaved becomes 1 whenever a file was chosen.
void load_picture(char* file_name, int cursor_x, int cursor_y, int origin_x, int origin_y, int pck);
