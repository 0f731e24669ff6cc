#pragma once
// A scratch directory for fuzzers that touch files, removed at exit. In memory where the
// machine has it: on a disk the file operations, not the code under test, take the time.
#include <stdlib.h>  // mkdtemp

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

inline std::filesystem::path& scratch_dir() {
    static std::filesystem::path dir;
    return dir;
}

inline void remove_scratch_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_dir(), ignored);
}

inline void make_scratch_dir(const char* name) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::path base = !std::getenv("TMPDIR") && fs::is_directory("/dev/shm", ignored)
                        ? fs::path("/dev/shm")
                        : fs::temp_directory_path();
    std::string dir = (base / (std::string(name) + ".XXXXXX")).string();
    if (!mkdtemp(dir.data())) std::abort();
    scratch_dir() = dir;
    std::atexit(remove_scratch_dir);
}
