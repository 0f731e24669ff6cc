#include "frame/screen_reset.h"

#include "editor/cursor.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"

void clear_picture_planes() {
    gr_screen(2, 0, 1, 7);  // picture
    gr_cls();
    gr_screen(2, 0, 2, 7);  // rulers and grid: only the drawing area
    clear_drawing_area();
    gr_screen(2, 0, 0, 7);  // overlay, selected from here on
    gr_cls();
}

void reset_console() {
    console_write("\x1b[m");
    console_write("\x1b>1l");
    console_write("\x1b[>5l");
    console_write("\x1b[>1l");
    console_write("\x1b[2J");
}
