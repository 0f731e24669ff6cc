#pragma once
// The console bell as a short beep; silent when there is no audio device.
#include <SDL.h>

class SdlBell {
public:
    SdlBell();
    ~SdlBell();
    SdlBell(const SdlBell&) = delete;
    SdlBell& operator=(const SdlBell&) = delete;
    void ring();

private:
    SDL_AudioDeviceID device_ = 0;
};
