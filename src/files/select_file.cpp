#include "files/select_file.h"

// Not listed yet: nothing is chosen.
int select_file(const char*, char* result) {
    result[0] = '\0';
    return 0;
}
