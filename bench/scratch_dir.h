#pragma once
// A directory of its own for one benchmark's files, removed afterwards. Entered, it also holds
// the work file, which lives in the current directory.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

struct ScratchDir {
    std::filesystem::path dir, previous;
    bool entered = false;

    explicit ScratchDir(bool enter) : previous(std::filesystem::current_path()), entered(enter) {
        std::string templ = (std::filesystem::temp_directory_path() / "veldor-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        dir = templ;
        if (entered) std::filesystem::current_path(dir);
    }
    ~ScratchDir() {
        if (entered) std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};
