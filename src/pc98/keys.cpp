#include "pc98/keys.h"

#include "pc98/machine.h"

namespace {

// Takes the next key event, waiting on the host while the buffer is empty. A quit request
// becomes f.10 while the command loop has armed it; elsewhere it waits for that loop.
KeyEvent next_event() {
    Machine& m = machine();
    for (;;) {
        if (m.quit_requested && m.quit_key_armed) {
            m.quit_requested = false;
            return KeyEvent{KEY_F10, 0};
        }
        if (!m.keys.empty()) {
            KeyEvent e = m.keys.front();
            m.keys.pop_front();
            return e;
        }
        if (!m.host || !m.host->wait_for_input()) throw InputExhausted();
    }
}

}  // namespace

u16 read_key() {
    KeyEvent e = next_event();
    machine().shift_state = e.shift;
    return e.code;
}

int read_shift_state() { return machine().shift_state; }

int key_wait() {
    for (;;) {
        KeyEvent e = next_event();
        machine().shift_state = e.shift;
        if ((e.code & 0xFF) != 0) return e.code & 0xFF;
    }
}

void fkey_line(int on) { console_write(on ? "\x1b[>1l" : "\x1b[>1h"); }

void arm_quit_key(bool armed) { machine().quit_key_armed = armed; }
