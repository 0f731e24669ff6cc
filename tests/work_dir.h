#pragma once
// A fresh current directory per test: the work file lives in the current directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pc98/machine.h"
#include "picture/pending_lines.h"
#include "picture/work_file.h"

namespace work_dir {

namespace fs = std::filesystem;

inline std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void write_all(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The run's work file, made as the editor makes it, with body after its header.
inline void make_work_file(const std::string& body = "") {
    ASSERT_EQ(create_work_file(), 2);
    ASSERT_TRUE(append_to_work_file(body.data(), body.size()));
}

struct InWorkDir : ::testing::Test {
    fs::path previous;
    fs::path dir;

    void SetUp() override {
        previous = fs::current_path();
        std::string templ = (fs::temp_directory_path() / "veldor-frame-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        fs::current_path(dir);
        clear_pending_lines();
        remove_work_file();  // a hold left from before belongs to another directory
    }
    void TearDown() override {
        set_host(nullptr);
        reset_machine();
        clear_pending_lines();
        remove_work_file();  // the run's hold ends with the test
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

}  // namespace work_dir
