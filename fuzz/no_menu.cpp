// The pen-size menu shares a file with the number formatting the scaler uses; the fuzzer has
// no screen, and nothing it runs opens a menu.
#include <cstdlib>

#include "editor/prompts.h"

int choose_item(int, int, const char*, const char*, const char*, const char*, const char*, int) {
    std::abort();
}
