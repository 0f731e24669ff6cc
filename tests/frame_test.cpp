#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/editor_state.h"
#include "frame/program.h"
#include "frame/screen_reset.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "picture/work_file.h"
#include "work_dir.h"
#include "picture/picture_header.h"

namespace {

namespace fs = std::filesystem;
using work_dir::read_all;
using work_dir::write_all;

bool dot(int plane, int x, int y) {
    return machine().gr.planes[plane][y][x / 8] & (0x80 >> (x % 8));
}

void set_dot(int plane, int x, int y) { machine().gr.planes[plane][y][x / 8] |= 0x80 >> (x % 8); }

struct Frame : work_dir::InWorkDir {
    void TearDown() override {
        process() = ProcessState{};  // the flags outlive a run; later tests expect the defaults
        work_dir::InWorkDir::TearDown();
    }
};

TEST_F(Frame, ClearPicturePlanesKeepsTheRulers) {
    graphics_open(2, 1000);
    const int spots[][2] = {{0, 0}, {15, 31}, {16, 30}, {16, 31}, {639, 399}, {300, 200}};
    for (int plane = 0; plane < PLANE_COUNT; ++plane)
        for (const auto& s : spots) set_dot(plane, s[0], s[1]);
    clear_picture_planes();
    for (const auto& s : spots) {
        EXPECT_FALSE(dot(0, s[0], s[1])) << s[0] << "," << s[1];
        EXPECT_FALSE(dot(1, s[0], s[1])) << s[0] << "," << s[1];
    }
    // The grid plane loses only the drawing area from (16, 31) on.
    EXPECT_TRUE(dot(2, 0, 0));
    EXPECT_TRUE(dot(2, 15, 31));
    EXPECT_TRUE(dot(2, 16, 30));
    EXPECT_FALSE(dot(2, 16, 31));
    EXPECT_FALSE(dot(2, 300, 200));
    EXPECT_FALSE(dot(2, 639, 399));
    EXPECT_EQ(machine().gr.active, 0);  // the overlay stays selected
    graphics_close();
}

TEST_F(Frame, ConsoleSequencesInOrderAndTheMachineGivenBack) {
    const std::string header = PICTURE_HEADER;
    write_all("a.fig", header);
    const char* argv[] = {"veldor", "-w", "-pck", "-X100", "-I=a.fig", "-O=b.fig"};
    EXPECT_EQ(program_main(6, argv), EXIT_DONE);
    EXPECT_EQ(read_all("b.fig"), header + "\\end{picture}\n");
    EXPECT_FALSE(fs::exists(WORK_FILE_NAME));

    const std::string& console = machine().console;
    std::size_t start = console.find("\x1b)0\x1b[>1h");
    std::size_t reset = console.find("\x1b[m\x1b>1l\x1b[>5l\x1b[>1l\x1b[2J\x1b[m\x1b[>5l\x1b[>1l");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(reset, std::string::npos);
    EXPECT_LT(start, reset);

    EXPECT_FALSE(machine().gr.open);
    EXPECT_EQ(machine().gr.mode, 3);
    EXPECT_EQ(machine().gr.display, 1);
    EXPECT_EQ(process().run_mode, RUN_BATCH);
    EXPECT_EQ(process().wide_screen, 1);
    EXPECT_EQ(process().pck_mode, 1);
    EXPECT_STREQ(process().fig_ext, ".FIG");
}

}  // namespace
