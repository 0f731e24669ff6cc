// Copying a large work file: our copy in 10000-byte blocks through one buffer (which also
// carries the modification time over) against std::filesystem::copy_file on the same file,
// measured in the same run. Prints the time ratio (goal: at most 4).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "picture/save_picture.h"
#include "pair_ratio.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// About 45000 path-point lines: a picture far larger than a drawing session makes.
constexpr int LINE_COUNT = 45000;

struct Files {
    ScratchDir scratch{false};
    fs::path source = scratch.dir / "work", target = scratch.dir / "copy";
    Files() {
        std::ofstream out(source, std::ios::binary);
        for (int i = 0; i < LINE_COUNT; ++i) out << "\\special{pa " << i << " " << 2 * i << "}%\n";
    }
};

Files& files() {
    static Files f;
    return f;
}

void BM_copy_file(benchmark::State& state) {
    Files& f = files();
    for (auto _ : state) {
        if (copy_file(f.source.c_str(), f.target.c_str()) != 0) state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(fs::file_size(f.source)));
}

void BM_std_copy_file(benchmark::State& state) {
    Files& f = files();
    for (auto _ : state) {
        fs::copy_file(f.source, f.target, fs::copy_options::overwrite_existing);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(fs::file_size(f.source)));
}

BENCHMARK(BM_copy_file);
BENCHMARK(BM_std_copy_file);

}  // namespace

int main(int argc, char** argv) {
    return run_pair_benchmarks(argc, argv, "BM_copy_file", "BM_std_copy_file",
                               "copy_file time / std::filesystem::copy_file time", "copy_file", 4);
}
