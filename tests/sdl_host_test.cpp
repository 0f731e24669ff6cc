/*
 * Checks how the SDL window host turns SDL events into the keys the program reads. The fixture
 * opens a real host on SDL's dummy drivers and installs it as the current one; its tests put
 * events into SDL's own queue and read them back through read_key or key_wait, so the order of
 * pushing is the order of typing. The last test works without the fixture, in an environment
 * stripped of its displays.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "host/sdl_host.h"
#include "pc98/keys.h"
#include "pc98/machine.h"

namespace {

// The real window host on SDL's display-less driver, fed with synthetic SDL events.
struct SdlHostTest : ::testing::Test {
    std::unique_ptr<Host> host;

    void SetUp() override {
        // SDL picks its drivers when it is initialised, so the variables must be set before the
        // host opens.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        reset_machine();
        std::string error;
        host = open_sdl_host(error);
        ASSERT_TRUE(host) << error;
        set_host(host.get());
    }
    void TearDown() override {
        // The host is uninstalled before it is destroyed, so the machine keeps no pointer to a
        // dead object.
        set_host(nullptr);
        host.reset();
        reset_machine();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }

    static void key_down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    static void text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event starts zeroed and one byte is held back, so even a text that is cut ends in a
        // NUL.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    static void close_window() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlHostTest, APrintableKeyArrivesOnceFromItsPressAndText) {
    key_down(SDLK_a);
    text("a");
    key_down(SDLK_F1);
    EXPECT_EQ(read_key(), 0x1D61);
    EXPECT_EQ(read_key(), 0x6200);
    EXPECT_TRUE(machine().keys.empty());
}

TEST_F(SdlHostTest, CtrlKeyDoesNotAlsoTypeItsLetter) {
    key_down(SDLK_q, KMOD_LCTRL);
    text("q");
    // Escape is queued last, so a stray "q" would turn up in the second read instead of 0x001B.
    key_down(SDLK_ESCAPE);
    EXPECT_EQ(read_key(), KEY_CTRL_Q);
    EXPECT_EQ(read_shift_state(), SHIFT_CTRL);
    EXPECT_EQ(read_key(), 0x001B);
}

TEST_F(SdlHostTest, ClosingTheWindowReadsAsF10InTheCommandLoop) {
    arm_quit_key(true);
    close_window();
    EXPECT_EQ(read_key(), KEY_F10);
}

TEST_F(SdlHostTest, ClosingTheWindowInADialogWaitsForItsKeys) {
    // The quit key is not armed here, so closing only sets quit_requested and Return is the first
    // key to arrive.
    close_window();
    key_down(SDLK_RETURN);
    EXPECT_EQ(key_wait(), '\r');
    EXPECT_TRUE(machine().quit_requested);
}

TEST(SdlHostOpen, NoDisplayGivesNoHostAndSaysWhy) {
    const char* display = std::getenv("DISPLAY");
    bool had_display = display != nullptr;
    // The value is copied because the pointer from getenv may not outlive the unsetenv below.
    std::string saved = had_display ? display : "";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string saved_wayland = wayland ? wayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Both a named desktop driver and SDL's own choice, which falls back to a driver that
    // shows nothing, must give no host.
    for (const char* driver : {"x11", ""}) {
        SCOPED_TRACE(driver);
        if (*driver)
            setenv("SDL_VIDEODRIVER", driver, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        std::string error;
        auto host = open_sdl_host(error);
        EXPECT_FALSE(host);
        EXPECT_EQ(error.rfind("cannot open the window: ", 0), 0u) << error;
    }
    unsetenv("SDL_VIDEODRIVER");
    if (wayland) setenv("WAYLAND_DISPLAY", saved_wayland.c_str(), 1);
    if (had_display) setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
