#pragma once
// For fuzzers that run the code under test inside the scratch directory: the directory to
// come back to, a check that aborts from there, and whole files written and read back.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "scratch_dir.h"

// Where the fuzzer was started: its corpus and artifact paths are relative to it.
inline std::filesystem::path& start_dir() {
    static std::filesystem::path dir;
    return dir;
}

// For LLVMFuzzerInitialize: the scratch directory made, the start directory noted.
inline void prepare_scratch_run(const char* name) {
    make_scratch_dir(name);
    start_dir() = std::filesystem::current_path();
}

// A finding: aborts, back in the start directory first so that the input is saved there.
inline void require(bool ok) {
    if (ok) return;
    std::error_code ignored;
    std::filesystem::current_path(start_dir(), ignored);
    std::abort();
}

inline void write_file(const char* path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
