/*
 * Owns the process's one machine: keys and quit requests are stored in it, while bell rings and
 * title changes also reach the host when one is set.
 */
#include "pc98/machine.h"

namespace {
Machine the_machine;
}

Machine& machine() { return the_machine; }

void set_host(Host* host) { the_machine.host = host; }

void reset_machine() {
    Host* host = the_machine.host;
    // Rebuilt in place, so machine() keeps returning the same address; the host was copied out
    // because a new Machine starts without one.
    the_machine.~Machine();
    new (&the_machine) Machine();
    the_machine.host = host;
}

void push_key(u16 code, u8 shift) { the_machine.keys.push_back(KeyEvent{code, shift}); }

void request_quit() { the_machine.quit_requested = true; }

void machine_bell() {
    ++the_machine.bell_count;
    if (the_machine.host) the_machine.host->bell();
}

void set_window_title(const std::string& title) {
    if (title == the_machine.title) return;
    the_machine.title = title;
    if (the_machine.host) the_machine.host->title_changed();
}

void console_write(const char* bytes) {
    for (const char* p = bytes; *p; ++p) {
        if (*p == '\a')
            machine_bell();
        else
            the_machine.console += *p;
    }
}
