#include "host/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/sdl_bell.h"
#include "host/sdl_key_map.h"
#include "host/terminal.h"
#include "pc98/compose.h"

namespace {

constexpr Uint32 BLINK_MS = 500;  // half period of blinking text and cursor
constexpr int DEFAULT_SCALE = 2;

class SdlHost : public Host {
public:
    ~SdlHost() override;
    bool open(std::string& error);
    bool wait_for_input() override;
    void bell() override { bell_->ring(); }
    void title_changed() override;

private:
    void show(bool force);
    bool handle(const SDL_Event& e);  // true when the event asks to quit
    void toggle_full_screen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<SdlBell> bell_;
    SdlKeyTranslator keys_;
    std::vector<u32> frame_ = std::vector<u32>(SCREEN_WIDTH * SCREEN_HEIGHT);
    std::vector<u32> shown_;
    bool blink_on_ = true;
    Uint32 next_blink_ = 0;
};

// The largest integer scale up to the default that fits the desktop.
int initial_scale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return DEFAULT_SCALE;
    int fit = std::min(usable.w / SCREEN_WIDTH, usable.h / SCREEN_HEIGHT);
    return std::clamp(fit, 1, DEFAULT_SCALE);
}

bool SdlHost::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; an editor nobody can see
    // would wait for keys forever. They stay usable when asked for by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(wanted && std::strcmp(wanted, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "cannot open the window: no display (DISPLAY or WAYLAND_DISPLAY is not set)";
        return false;
    }
    int scale = initial_scale();
    window_ = SDL_CreateWindow(sjis_to_utf8(machine().title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
    if (window_) {
        SDL_SetWindowMinimumSize(window_, SCREEN_WIDTH, SCREEN_HEIGHT);
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_) {
        // Whole-number scaling with bars around keeps every dot the same size.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_RenderSetLogicalSize(renderer_, SCREEN_WIDTH, SCREEN_HEIGHT);
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    if (!texture_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    bell_ = std::make_unique<SdlBell>();
    SDL_StartTextInput();
    next_blink_ = SDL_GetTicks() + BLINK_MS;
    return true;
}

SdlHost::~SdlHost() {
    bell_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

// Composes the screen and presents it only when it differs from what is shown.
void SdlHost::show(bool force) {
    compose_frame(frame_.data(), ComposeOptions{blink_on_});
    if (!force && frame_ == shown_) return;
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), SCREEN_WIDTH * sizeof(u32));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    shown_ = frame_;
}

void SdlHost::title_changed() { SDL_SetWindowTitle(window_, sjis_to_utf8(machine().title).c_str()); }

// The desktop's full screen; the logical size keeps the whole-number scale and the bars.
void SdlHost::toggle_full_screen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    show(true);
}

bool SdlHost::handle(const SDL_Event& e) {
    std::vector<KeyEvent> events;
    switch (e.type) {
    case SDL_QUIT:
        return true;
    case SDL_KEYDOWN:
        // F11 is the desktop's, not a PC-98 key: the editor never sees it.
        if (e.key.keysym.sym == SDLK_F11) {
            if (!e.key.repeat) toggle_full_screen();
            break;
        }
        events = keys_.key_down(e.key.keysym);
        break;
    case SDL_KEYUP:
        keys_.key_up();
        break;
    case SDL_TEXTINPUT:
        events = keys_.text_input(e.text.text, static_cast<Uint16>(SDL_GetModState()));
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            show(true);
        break;
    default:
        break;
    }
    for (const KeyEvent& k : events) push_key(k.code, k.shift);
    return false;
}

// Sleeps in SDL_WaitEventTimeout until a key or a close request comes; the only other
// wake-ups are the blink phases.
bool SdlHost::wait_for_input() {
    show(false);
    for (;;) {
        Uint32 now = SDL_GetTicks();
        if (!SDL_TICKS_PASSED(now, next_blink_)) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, static_cast<int>(next_blink_ - now))) {
                bool quit = handle(e);
                while (SDL_PollEvent(&e)) quit = handle(e) || quit;
                if (quit) request_quit();
                if (quit || !machine().keys.empty()) return true;
            }
            continue;
        }
        blink_on_ = !blink_on_;
        next_blink_ = now + BLINK_MS;
        show(false);
    }
}

}  // namespace

std::unique_ptr<Host> open_sdl_host(std::string& error) {
    auto host = std::make_unique<SdlHost>();
    if (!host->open(error)) return nullptr;
    return host;
}
