#pragma once
// The console bell as a short beep; silent when there is no audio device. The audio opens
// when the first bell rings, so a start without sound hardware neither waits nor prints.
#include <SDL.h>

class SdlBell {
public:
    SdlBell() = default;
    ~SdlBell();
    SdlBell(const SdlBell&) = delete;
    SdlBell& operator=(const SdlBell&) = delete;
    void ring();

private:
    bool open();

    bool tried_ = false;
    SDL_AudioDeviceID device_ = 0;
};
