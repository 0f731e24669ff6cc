#include "host/sdl_bell.h"

#include <dlfcn.h>

#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr int TONE_HZ = 2000;         // the PC-98 beeper's pitch
constexpr int TONE_MS = 80;
constexpr int GAP_MS = 60;            // keeps three bells in a row three beeps
constexpr Uint32 MAX_QUEUED_MS = 600;  // a burst of bells does not pile up sound
constexpr Sint16 AMPLITUDE = 2500;

// ALSA reports every device it cannot find on standard error, line by line. The bell is
// allowed to fail quietly, so the library gets a handler that drops those reports. SDL loads
// the library itself; opening it here first reaches the same instance.
void drop_alsa_report(const char*, int, const char*, int, const char*, ...) {}

void quiet_alsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto set_handler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set_handler) set_handler(drop_alsa_report);
}

}  // namespace

bool SdlBell::open() {
    tried_ = true;
    quiet_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlBell::~SdlBell() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlBell::ring() {
    if (!tried_) open();
    if (device_ == 0) return;
    Uint32 queued_ms = SDL_GetQueuedAudioSize(device_) / sizeof(Sint16) * 1000 / RATE;
    if (queued_ms > MAX_QUEUED_MS) return;
    std::vector<Sint16> samples(static_cast<std::size_t>(RATE) * (TONE_MS + GAP_MS) / 1000, 0);
    const std::size_t tone = static_cast<std::size_t>(RATE) * TONE_MS / 1000;
    const std::size_t half_period = RATE / TONE_HZ / 2;
    for (std::size_t i = 0; i < tone; ++i)
        samples[i] = (i / half_period) % 2 ? AMPLITUDE : -AMPLITUDE;
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(Sint16)));
}
