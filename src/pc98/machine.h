#pragma once
// The emulated PC-98: graphics planes, text VRAM cells, the key buffer and the console.
// One instance for the process; the gr_/txt_/win_ operations act on it, the hosts show it
// and feed it. Nothing here knows about SDL or the file system.
#include <deque>
#include <string>

#include "pc98/text_screen.h"
#include "pc98/types.h"

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 400;
constexpr int PLANE_COUNT = 3;
constexpr int PLANE_STRIDE = SCREEN_WIDTH / 8;  // bytes per dot row, most significant bit leftmost
constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;

// One key event as the keyboard BIOS reports it, with the shift state held at that moment.
struct KeyEvent {
    u16 code = 0;  // scan code in the high byte, character in the low byte
    u8 shift = 0;  // bit 0 SHIFT, 1 CAPS, 2 KANA, 3 GRPH, 4 CTRL
};

// What the machine is shown on and fed from. The SDL window and the headless runner
// implement it; the frame installs one with set_host().
class Host {
public:
    virtual ~Host() = default;
    // Called when a read finds the key buffer empty. Blocks until at least one key has been
    // pushed with push_key() or a quit was requested; returns false when no key will ever
    // come again (the key script has run out).
    virtual bool wait_for_input() = 0;
    // The console bell (BEL written to the console).
    virtual void bell() = 0;
    // The window title changed (Machine::title, Shift JIS).
    virtual void title_changed() {}
};

struct GraphicsState {
    u8 planes[PLANE_COUNT][SCREEN_HEIGHT][PLANE_STRIDE] = {};
    bool open = false;
    int mode = 3;       // 2: separate one-bit pages, 3: one 8-colour image
    int active = 0;     // plane drawn to in mode 2
    int display = 1;    // mask of planes shown (mode 2); in mode 3 all are shown unless hidden
    bool hidden = false;  // gr_screen(2, 2, 0, 0): graphics not shown
    int foreground = 7;
    int background = 0;
    int palette_mode = 0;
    bool has_16_colours = false;
    // 0xGRB per colour; the digital eight as they start, then grey and the dimmer seven.
    u16 palette[16] = {0x000, 0x00F, 0x0F0, 0x0FF, 0xF00, 0xF0F, 0xFF0, 0xFFF,
                       0x777, 0x00A, 0x0A0, 0x0AA, 0xA00, 0xA0A, 0xAA0, 0xAAA};
    i16 view_x1 = 0, view_y1 = 0, view_x2 = SCREEN_WIDTH - 1, view_y2 = SCREEN_HEIGHT - 1;
};

struct TextCells {
    u16 code[TEXT_ROWS][TEXT_COLUMNS] = {};
    u16 attr[TEXT_ROWS][TEXT_COLUMNS] = {};
    int cursor_column = 0;  // hardware cursor, 0-based
    int cursor_row = 0;
    int cursor_mode = 2;    // bit 0 steady, bit 1 shown
};

struct Machine {
    GraphicsState gr;
    TextCells text;
    TextScreen txt;            // the text-screen library's cursor, current view and console bytes
    std::deque<KeyEvent> keys;
    u8 shift_state = 0;        // shift state of the key read last
    std::string console;       // everything written to the emulated console (escape sequences)
    int bell_count = 0;        // bells rung so far (tests read it)
    bool quit_requested = false;  // the window was closed
    bool quit_key_armed = false;  // the editor waits in its command loop: a quit reads as f.10
    std::string title = "VELDOR";  // the window's title, Shift JIS
    Host* host = nullptr;
};

Machine& machine();
void set_host(Host* host);
// Resets the whole machine to its power-on state (tests use it between cases); keeps the host.
void reset_machine();

// Queues a key event, as the keyboard BIOS does when a key is pressed.
void push_key(u16 code, u8 shift = 0);
// Asks the editor to quit, as closing the window does (see read_key).
void request_quit();
// Writes bytes to the emulated console; BEL (07h) rings the bell, the rest is kept.
void console_write(const char* bytes);
// Rings the bell once (counted, and passed to the host).
void machine_bell();
// Sets the window title (Shift JIS); the host hears of it only when it changes.
void set_window_title(const std::string& title);
