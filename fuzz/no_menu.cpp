// The pen-size menu shares a file with the number formatting the scaler uses, and the work
// file's retry question comes in with the pending lines; the fuzzer has no screen, and
// nothing it runs opens a menu or asks.
#include <cstdlib>

#include "editor/prompts.h"
#include "editor/status_line.h"

int ask_yes_no(int, int, const char*) { std::abort(); }
void ring_bell() {}

int choose_item(int, int, const char*, const char*, const char*, const char*, const char*, int) {
    std::abort();
}
