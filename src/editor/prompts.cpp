// Stand-in until the prompt windows exist: answers come from the keyboard, nothing is drawn.
#include "editor/prompts.h"

#include "pc98/keys.h"

int ask_yes_no(int, int, const char*) {
    int c = key_wait();
    return c == 'y' || c == 'Y' || c == '\r';
}
