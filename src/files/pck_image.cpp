// Placeholder until the PCK image files exist: nothing is asked, written or drawn.
#include "files/pck_image.h"

int save_pck_region(const char*, int, int, int, int) { return 0; }
void load_pck_file(int, int, const char*) {}
