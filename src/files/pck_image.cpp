// Placeholder until the PCK image writer exists: nothing is asked and nothing is written.
#include "files/pck_image.h"

int save_pck_region(const char*, int, int, int, int) { return 0; }
