#include "picture/read_picture_file.h"

// Not read yet: the picture stays as it is.
void read_picture_file(const char*, int, int, int, int, AskReadOn) {}
