// Composing one full frame (three planes with content under a full text screen of
// double-width text) against copying a frame of the same size, measured in the same run.
// Prints the time ratio (goal: at most 10).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "pc98/compose.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "pc98/text_screen.h"
#include "pair_ratio.h"

namespace {

constexpr std::size_t FRAME_PIXELS = static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;

void fill_screens() {
    reset_machine();
    graphics_open(2, 1000);
    for (int p = 0; p < PLANE_COUNT; ++p) {
        gr_screen(2, 0, p, 7);
        for (int i = 0; i < 40; ++i) gr_circle(320, 200, 10 + i * 5 + p, 8 + i * 4, 7, 0);
        for (int x = 0; x < SCREEN_WIDTH; x += 16 + p) gr_line(x, 0, SCREEN_WIDTH - 1 - x, 399, 7, 0, 0, 0);
    }
    gr_screen(2, 0, 0, 7);
    // Every cell a half of a double-width kanji, alternating attributes.
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int column = 0; column < TEXT_COLUMNS; column += 2) {
            const u16 jis = static_cast<u16>(0x3021 + ((row * 40 + column / 2) % 0x5E));
            const u16 left = static_cast<u16>((jis & 0xFF) << 8 | ((jis >> 8) - 0x20));
            const u16 attr = attr_word((row + column) % 3 == 0 ? 0x27 : 0x05 + (column & 2));
            machine().text.code[row][column] = left;
            machine().text.code[row][column + 1] = static_cast<u16>(left | 0x80);
            machine().text.attr[row][column] = attr;
            machine().text.attr[row][column + 1] = attr;
        }
}

void BM_compose_frame(benchmark::State& state) {
    fill_screens();
    std::vector<u32> frame(FRAME_PIXELS);
    for (auto _ : state) {
        compose_frame(frame.data());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}

void BM_copy_frame(benchmark::State& state) {
    std::vector<u32> source(FRAME_PIXELS, 0x123456), target(FRAME_PIXELS);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), FRAME_PIXELS * sizeof(u32));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_compose_frame);
BENCHMARK(BM_copy_frame);

}  // namespace

int main(int argc, char** argv) {
    return run_pair_benchmarks(argc, argv, "BM_compose_frame", "BM_copy_frame",
                               "compose_frame time / frame copy time", "compose", 10);
}
