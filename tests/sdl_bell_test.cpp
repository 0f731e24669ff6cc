#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/sdl_bell.h"

namespace {

// What a piece of code writes on standard error (fd 2, as C libraries write it).
template <typename F>
std::string standard_error_of(F&& run) {
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    int saved = dup(2);
    dup2(fileno(capture), 2);
    run();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string text;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) text += static_cast<char>(c);
    std::fclose(capture);
    return text;
}

// On machines without a sound card the audio libraries complain about every device they
// probe; a bell that cannot sound must stay silent on the terminal too.
TEST(SdlBell, RingsWithoutPrintingWhateverTheSoundHardware) {
    unsetenv("SDL_AUDIODRIVER");
    std::string said = standard_error_of([] {
        SdlBell bell;
        bell.ring();
        bell.ring();
    });
    EXPECT_EQ(said, "");
}

}  // namespace
