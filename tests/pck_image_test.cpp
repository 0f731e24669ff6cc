// PCK images: the rectangle saved from the screen, its file, and images put back at a point.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "files/pck_image.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "pc98/text_screen.h"
#include "screen_script.h"
#include "work_dir.h"

namespace {

namespace fs = std::filesystem;
using screen_script::KEY_DOWN;
using screen_script::KEY_ESC;
using screen_script::KEY_LEFT;
using screen_script::KEY_RETURN;
using screen_script::KEY_RIGHT;
using screen_script::KEY_SPACE;
using screen_script::KEY_UP;
using screen_script::ScriptHost;
using screen_script::typed;
using work_dir::read_all;
using work_dir::write_all;

using Planes = decltype(GraphicsState::planes);

// The leftmost dot of a byte is its top bit: x = 109 is byte 13, mask 0x80 >> 5 = 0x04. The index
// is not checked, so callers keep x within 0 ... 639 and y within 0 ... 399.
bool dot(int plane, int x, int y) {
    return machine().gr.planes[plane][y][x >> 3] & (0x80 >> (x & 7));
}

void set_dot(int plane, int x, int y, bool on = true) {
    // Writes straight into the plane and changes one bit, so the other seven dots of the byte keep
    // their state.
    u8& b = machine().gr.planes[plane][y][x >> 3];
    const u8 bit = static_cast<u8>(0x80 >> (x & 7));
    b = static_cast<u8>(on ? b | bit : b & ~bit);
}

std::string bytes(std::initializer_list<int> list) {
    // Built byte by byte because the images contain zeros, at which a string made from a plain
    // literal would end.
    std::string out;
    for (int b : list) out += static_cast<char>(b);
    return out;
}

// Moves of the corner by `steps` dots (the grid pitch is set to 1 for these).
std::vector<u16> corner_keys(int right, int down) {
    std::vector<u16> keys;
    // One key per dot, the sign choosing the direction; a distance of 0 adds no key.
    for (int i = 0; i < std::abs(right); ++i) keys.push_back(right > 0 ? KEY_RIGHT : KEY_LEFT);
    for (int i = 0; i < std::abs(down); ++i) keys.push_back(down > 0 ? KEY_DOWN : KEY_UP);
    return keys;
}

// The corner starts 20 dots right of and below the cursor; these keys put it at (dx, dy) from it.
std::vector<u16> corner_at(int dx, int dy, u16 last = KEY_RETURN) {
    // Moves are counted from the corner's starting place: corner_at(9, 2) gives 11 times LEFT and
    // 18 times UP.
    std::vector<u16> keys = corner_keys(dx - 20, dy - 20);
    // The last key ends the choice: RETURN saves, ESC cancels.
    keys.push_back(last);
    return keys;
}

// Every test gets a reset machine and default editor and process state. save() and load() run the
// code under test against a scripted keyboard, which stays in `host` so that the test can
// afterwards look at the text screens it recorded. Tests with a table of cases call SetUp and
// TearDown themselves for each case.
struct PckImageTest : work_dir::InWorkDir {
    void SetUp() override {
        work_dir::InWorkDir::SetUp();
        reset_machine();
        editor_state() = EditorState{};
        // Set after the state is replaced, which would undo it. corner_keys counts on one arrow
        // key moving the corner by one dot.
        editor_state().grid_pitch = 1;
        process() = ProcessState{};
        // The tests expect mode 2 and active page 0 again once a save or load has returned.
        gr_screen(2, 0, 0, 7);
    }
    // The process and editor states are global, so a wide screen or the pitch of 1 would otherwise
    // reach the next test.
    void TearDown() override {
        process() = ProcessState{};
        editor_state() = EditorState{};
        work_dir::InWorkDir::TearDown();
    }
    // Runs the save with these keys from the cursor (x, y); every key must be used.
    int save(int x, int y, const std::vector<u16>& keys, const char* name = "IMG.PCK") {
        host = std::make_unique<ScriptHost>(keys);
        // set_host gets a plain pointer while the member keeps ownership, so the host outlives the
        // call and its screens can still be read.
        set_host(host.get());
        int result = save_pck_region(name, x, y, 55, 70);
        // A key left over means that the save ended earlier than the script expects.
        EXPECT_TRUE(host->all_used());
        return result;
    }
    // With the default empty script a good image has to load without asking for a key; the error
    // cases pass the key that answers the dialog.
    void load(int x, int y, const char* name, std::vector<u16> keys = {}) {
        host = std::make_unique<ScriptHost>(std::move(keys));
        set_host(host.get());
        load_pck_file(x, y, name);
        EXPECT_TRUE(host->all_used());
    }
    // Directory order is unspecified, so compare the result only when at most one file is
    // expected, or sort it first.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        return out;
    }
    std::unique_ptr<ScriptHost> host;
};

TEST_F(PckImageTest, FileSizeAndHeaderFollowTheCorner) {
    struct Case {
        const char* name;
        int x, y;    // cursor
        int dx, dy;  // corner from the cursor
        int width, height;
    };
    const Case cases[] = {
        {"corner back onto the cursor", 100, 100, 0, 0, 1, 1},
        {"corner where it starts", 100, 100, 20, 20, 21, 21},
        {"corner above and left of the cursor", 100, 100, -20, -5, 21, 6},
        {"eight dots wide fill one byte a row", 100, 100, 7, 0, 8, 1},
        {"nine dots wide take two", 100, 100, 8, 2, 9, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once for the whole test; running it again gives each case a
        // clean screen, without the dots of the case before.
        SetUp();
        // A dot in the top-left corner, wherever the corner went.
        const int left = std::min(c.x, c.x + c.dx), top = std::min(c.y, c.y + c.dy);
        set_dot(1, left, top);
        EXPECT_EQ(save(c.x, c.y, corner_at(c.dx, c.dy)), 2);
        const std::string file = read_all("IMG.PCK");
        // Rows are padded to whole bytes: 8 dots take 1 byte, 9 dots take 2.
        const std::size_t row_bytes = (c.width + 7) / 8;
        // Four header bytes, then three planes: 21 x 21 dots make 4 + 3 * 21 * 3 = 193 bytes.
        ASSERT_EQ(file.size(), 4u + row_bytes * c.height * 3);
        // Width and height are 16-bit numbers, low byte first.
        EXPECT_EQ(file.substr(0, 4), bytes({c.width & 0xFF, c.width >> 8, c.height & 0xFF, c.height >> 8}));
        // The planes alternate row by row, so the first row of plane p starts at 4 + p *
        // row_bytes: offsets 4, 6 and 8 for nine dots. The dot was set in plane 1 only, yet must
        // appear in all three.
        for (std::size_t p = 0; p < 3; ++p) EXPECT_EQ(file[4 + p * row_bytes], '\x80') << "plane " << p;
        // The save also copies plane 1 into the other two planes on the screen, not just in the
        // file.
        EXPECT_TRUE(dot(0, left, top));
        EXPECT_TRUE(dot(2, left, top));
        TearDown();
    }
}

TEST_F(PckImageTest, OneDotRectangleIsASevenByteFile) {
    set_dot(1, 100, 100);
    save(100, 100, corner_at(0, 0));
    EXPECT_EQ(read_all("IMG.PCK"), bytes({1, 0, 1, 0, 0x80, 0x80, 0x80}));
}

// (100, 100) - (109, 102): rows of 2 bytes; the dots beside it must not be captured, and the
// grid dot on plane 2 and the outline on plane 0 give way to the picture.
TEST_F(PckImageTest, SavedRectangleHasThePictureBytesInEveryPlane) {
    set_dot(1, 100, 100);
    // The last column of the rectangle: 109 - 100 = 9, the second bit of the second byte, hence
    // 0x40 in row 100.
    set_dot(1, 109, 100);
    for (int x = 101; x <= 108; ++x) set_dot(1, x, 101);
    // Three dots just outside the left, right and bottom edges. The one at x = 110 would show up
    // as 0x20 in the padding bits of row 100 if the row were not masked.
    set_dot(1, 99, 101);
    set_dot(1, 110, 100);
    set_dot(1, 104, 103);
    // Inside the rectangle but absent from plane 1, so row 102 has to be saved as zeros.
    set_dot(2, 105, 102);
    set_dot(2, 111, 102);

    EXPECT_EQ(save(100, 100, corner_at(9, 2)), 2);
    EXPECT_EQ(read_all("IMG.PCK"), bytes({10, 0, 3, 0,                    //
                                          0x80, 0x40, 0x80, 0x40, 0x80, 0x40,  // row 100
                                          0x7F, 0x80, 0x7F, 0x80, 0x7F, 0x80,  // row 101
                                          0, 0, 0, 0, 0, 0}));                 // row 102
    for (int y = 100; y <= 102; ++y)
        for (int x = 100; x <= 109; ++x) {
            EXPECT_EQ(dot(0, x, y), dot(1, x, y)) << x << "," << y;
            EXPECT_EQ(dot(2, x, y), dot(1, x, y)) << x << "," << y;
        }
    EXPECT_TRUE(dot(2, 111, 102));  // outside the rectangle the grid stays
    EXPECT_EQ(machine().gr.mode, 2);
    EXPECT_EQ(machine().gr.active, 0);
}

TEST_F(PckImageTest, SavedImageLoadsElsewhereDotForDot) {
    struct Case {
        const char* name;
        int x, y, dx, dy;  // the saved rectangle: cursor and corner
        int to_x, to_y;    // where it is put back
    };
    const Case cases[] = {
        {"odd width", 200, 150, 36, 20, 301, 203},
        // 4 + 78 * 301 * 3 = 70438 bytes, beyond 16-bit sizes
        {"larger than 65535 bytes", 0, 10, 620, 300, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The pattern changes from dot to dot, so a shift by one is noticed, and the full right
        // column shows whether the last dot of each row survives.
        for (int y = c.y; y <= c.y + c.dy; ++y)
            for (int x = c.x; x <= c.x + c.dx; ++x)
                if ((x * 7 + y * 3) % 5 == 0 || x == c.x + c.dx) set_dot(1, x, y);
        Planes picture;
        // Only picture[0] is filled, with plane 1 as it was before the save, so the comparison
        // does not depend on what the save leaves on the screen.
        std::memcpy(picture, machine().gr.planes[1], sizeof picture[0]);
        save(c.x, c.y, corner_at(c.dx, c.dy));

        // Put back over a screen full of dots: the image's clear dots clear them.
        std::memset(machine().gr.planes, 0xFF, sizeof machine().gr.planes);
        // In the first case the image moves from x = 200, on a byte boundary, to x = 301, five
        // bits into a byte, so every row has to be shifted.
        load(c.to_x, c.to_y, "IMG.PCK");
        for (int p = 0; p < 3; ++p)
            for (int y = c.to_y - 1; y <= c.to_y + c.dy + 1 && y < 400; ++y)
                for (int x = std::max(c.to_x - 1, 0); x <= c.to_x + c.dx + 1 && x < 640; ++x) {
                    // Maps a screen dot back to the one it was saved from: (301, 203) gives (200,
                    // 150).
                    const int sx = x - c.to_x + c.x, sy = y - c.to_y + c.y;
                    const bool inside = x >= c.to_x && x <= c.to_x + c.dx && y >= c.to_y &&
                                        y <= c.to_y + c.dy;
                    // The loops reach one dot beyond the image, where the filled background has to
                    // be intact.
                    const bool want = inside ? (picture[0][sy][sx >> 3] & (0x80 >> (sx & 7))) != 0 : true;
                    if (dot(p, x, y) != want) {
                        ADD_FAILURE() << "plane " << p << " at " << x << "," << y;
                        // Pushes all three loop variables past their ends, which leaves the nested
                        // loops at once.
                        p = 3, y = 400, x = 640;  // one report is enough
                    }
                }
        EXPECT_EQ(machine().gr.mode, 2);
        EXPECT_EQ(machine().gr.active, 0);
        TearDown();
    }
}

TEST_F(PckImageTest, EscWritesNothingAndKeepsThePictureAndGrid) {
    set_dot(1, 105, 105);
    set_dot(2, 110, 110);
    Planes before;
    std::memcpy(before, machine().gr.planes, sizeof before);
    // ESC returns 2 just as a completed save does, so only the absence of the file tells the two
    // apart.
    EXPECT_EQ(save(100, 100, corner_at(30, 30, KEY_ESC)), 2);
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(std::memcmp(before[1], machine().gr.planes[1], sizeof before[1]), 0);
    EXPECT_EQ(std::memcmp(before[2], machine().gr.planes[2], sizeof before[2]), 0);
}

TEST_F(PckImageTest, PromptIsShownWhileChoosingAndClearedAfter) {
    const char* normal = "保存する矩形範囲の右下頂点を指定(Ret:確定 ESC:取消) ";
    const char* wide = "保存する矩形範囲の右下頂点指定(Ret:確定 ESC:取消) ";
    for (int wide_screen : {0, 1}) {
        SCOPED_TRACE(wide_screen);
        SetUp();
        process().wide_screen = static_cast<i16>(wide_screen);
        save(100, 100, {KEY_ESC});
        // The wide screen has its own wording and its own place for the prompt, column 3 of row 25
        // instead of column 4 of row 22.
        const int column = wide_screen ? 3 : 4, row = wide_screen ? 25 : 22;
        const char* text = wide_screen ? wide : normal;
        // screen(0) is the text as it stood when the first key was asked for; the next check reads
        // the screen after the save has returned.
        EXPECT_EQ(screen_script::text_at(host->screen(0), column, row, text), text);
        EXPECT_EQ(screen_script::cells_text(column, row, 20), std::string(20, ' '));
        TearDown();
    }
}

// A target that cannot be replaced, and a disk that fills up while the image is written
// (the file size limit stands for it): the old file stays as it was, no temporary file is
// left, and row 25 says so until a key is pressed.
TEST_F(PckImageTest, FailedSaveKeepsTheOldFile) {
    struct Case {
        const char* name;
        bool read_only;
        rlim_t size_limit;  // 0: none
        const char* message;
    };
    const Case cases[] = {
        {"read-only target", true, 0, "File can't open !"},
        {"disk full", false, 100, "File can't write !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::string old = "old image";
        write_all("IMG.PCK", old);
        if (c.read_only) chmod("IMG.PCK", 0444);
        set_dot(1, 100, 100);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. When it
        // is ignored, the write fails with an error, as on a full disk.
        auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
        if (c.size_limit) {
            rlimit limit = saved;
            // Only the soft limit is lowered; the hard limit stays, so the process may raise it
            // again afterwards.
            limit.rlim_cur = c.size_limit;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        }
        std::vector<u16> keys = corner_at(20, 20);  // 193 bytes
        // One more key, to dismiss the error message on row 25.
        keys.push_back(KEY_SPACE);
        const int result = save(100, 100, keys);
        // The limit holds for the whole process, so it must be lifted before anything else writes
        // a file.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous_handler);

        EXPECT_EQ(result, 2);
        EXPECT_EQ(read_all("IMG.PCK"), old);
        EXPECT_EQ(files(), std::vector<std::string>{"IMG.PCK"});
        // The screen at the last key used, the space, when the message is still showing. The check
        // on cells_text then finds the row blank.
        const TextCells& asked = host->screen(host->used() - 1);
        EXPECT_EQ(screen_script::text_at(asked, 2, 25, c.message), c.message);
        EXPECT_EQ(screen_script::cells_text(2, 25, 20), std::string(20, ' '));
        EXPECT_EQ(machine().gr.mode, 2);
        TearDown();
    }
}

TEST_F(PckImageTest, OverwritesAWritableFileKeepingItsPermissions) {
    // Longer than the 7 bytes that replace it, so a leftover tail would show in the size.
    write_all("IMG.PCK", "old image, longer than the new one");
    chmod("IMG.PCK", 0640);
    save(100, 100, corner_at(0, 0));
    EXPECT_EQ(read_all("IMG.PCK").size(), 7u);
    struct stat info;
    ASSERT_EQ(stat("IMG.PCK", &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(files().size(), 1u);
}

TEST_F(PckImageTest, NameReachesTheDiskInUtf8) {
    save(100, 100, corner_at(0, 0), "画像ｶﾅ.PCK");
    // A u8 literal is UTF-8 whatever character set ordinary literals are compiled to. The cast is
    // needed where u8 literals have the type char8_t, as in C++20.
    EXPECT_EQ(files(), std::vector<std::string>{reinterpret_cast<const char*>(u8"画像ｶﾅ.PCK")});
}

TEST_F(PckImageTest, PaletteModeComesBackAfterSaveAndLoad) {
    for (bool sixteen : {false, true}) {
        SCOPED_TRACE(sixteen);
        SetUp();
        machine().gr.has_16_colours = sixteen;
        const int mode = sixteen ? 2 : 0;
        // Both values are tried because a save or load that always set one fixed mode would pass
        // with the other alone.
        machine().gr.palette_mode = mode;
        save(100, 100, corner_at(3, 3));
        EXPECT_EQ(machine().gr.palette_mode, mode);
        load(200, 200, "IMG.PCK");
        EXPECT_EQ(machine().gr.palette_mode, mode);
        TearDown();
    }
}

// Written by hand in the ROM's layout: 3 x 2 dots, every plane different.
TEST_F(PckImageTest, HandMadeImageGoesIntoEachPlaneAsStored) {
    write_all("HAND.PCK", bytes({3, 0, 2, 0,          //
                                 0xA0, 0x40, 0xE0,    // row 0: planes 0, 1, 2
                                 0x00, 0xE0, 0x20}));  // row 1
    load(50, 60, "HAND.PCK");
    // The bytes above as dots, three to a row: 0xA0 is 1010 0000, so "#.#" in plane 0.
    const char* expected[3][2] = {{"#.#", "..."}, {".#.", "###"}, {"###", "..#"}};
    for (int p = 0; p < 3; ++p)
        for (int r = 0; r < 2; ++r) {
            std::string row;
            // Reads one dot more on each side, x = 49 and 53; these stay clear, hence the dots
            // around the expected text.
            for (int x = 49; x <= 53; ++x) row += dot(p, x, 60 + r) ? '#' : '.';
            EXPECT_EQ(row, "." + std::string(expected[p][r]) + ".") << "plane " << p << " row " << r;
        }
}

// Files that are no image, or none at all: the dialog tells which, nothing is drawn, and the
// load returns to the editor.
TEST_F(PckImageTest, BadFilesAreToldAndDrawNothing) {
    struct Case {
        const char* name;
        std::string content;  // written as BAD.PCK unless "<dir>" or "<none>"
        const char* message;
    };
    const char* broken = "画像ファイルが壊れています。確認して下さい。";
    // Sizes are checked both ways: 8 x 2 dots need 4 + 1 * 2 * 3 = 10 bytes and "truncated" has 9;
    // 1 x 1 needs 7 and the longer file has 8. "zero width" is exactly the 4 bytes its header
    // calls for, so a comparison of sizes alone would let it through.
    const Case cases[] = {
        {"empty", "", "画像ファイルが空です。確認して下さい。"},
        {"shorter than the header", bytes({1, 0, 1}), broken},
        {"truncated", bytes({8, 0, 2, 0, 1, 2, 3, 4, 5}), broken},
        {"longer than the header says", bytes({1, 0, 1, 0, 1, 2, 3, 4}), broken},
        {"oversized header", bytes({0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}), broken},
        {"zero width", bytes({0, 0, 5, 0}), broken},
        {"zero height", bytes({5, 0, 0, 0, 1, 2, 3}), broken},
        {"missing", "<none>", "画像ファイルがありません。確認して下さい。"},
        {"a directory", "<dir>", "画像ファイルがありません。確認して下さい。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.content == "<dir>")
            fs::create_directory("BAD.PCK");
        else if (c.content != "<none>")
            write_all("BAD.PCK", c.content);
        // Dots on the row where the image would go, so that clearing them would be noticed as well
        // as setting others.
        for (int x = 0; x < 640; x += 3) set_dot(1, x, 100);
        Planes before;
        std::memcpy(before, machine().gr.planes, sizeof before);

        // The single key answers the dialog, and load() fails the test if it is not asked for.
        load(100, 100, "BAD.PCK", {typed('1')});
        EXPECT_EQ(screen_script::text_at(host->screen(0), 12, 16, c.message), c.message);
        EXPECT_EQ(std::memcmp(before, machine().gr.planes, sizeof before), 0);
        EXPECT_EQ(machine().gr.mode, 2);
        TearDown();
    }
}

// The message goes where the text cursor is; on the last row it must not scroll the screen.
TEST_F(PckImageTest, MissingFileMessageKeepsTheTextScreenInPlace) {
    for (int row : {3, 25}) {
        SCOPED_TRACE(row);
        SetUp();
        txt_locate(1, 1);
        // Text on the top row, which would move or vanish if the message scrolled the screen.
        txt_puts("status line");
        txt_locate(1, row);
        load(100, 100, "NONE.PCK", {typed('2')});
        EXPECT_EQ(screen_script::cells_text(1, 1, 11), "status line");
        EXPECT_EQ(screen_script::text_at(1, row, "ファイルハンドルエラー"), "ファイルハンドルエラー");
        TearDown();
    }
}

TEST_F(PckImageTest, ImagePutAtTheEdgeIsClipped) {
    // 16 x 4 dots, all set in every plane.
    std::string image = bytes({16, 0, 4, 0});
    // 16 dots are 2 bytes, times 3 planes and 4 rows: 24 bytes after the header.
    image += std::string(2 * 3 * 4, '\xFF');
    struct Case {
        int x, y;
        int right, bottom;  // last dot drawn
        int left, top;      // first dot drawn
    };
    // Unclipped, the first image would reach (647, 401) and is cut at (639, 399). The second loses
    // its first ten columns and two rows, leaving (0, 0) to (5, 1).
    const Case cases[] = {
        {632, 398, 639, 399, 632, 398},
        {-10, -2, 5, 1, 0, 0},
        {630, 100, 639, 103, 630, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        SetUp();
        write_all("EDGE.PCK", image);
        load(c.x, c.y, "EDGE.PCK");
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 640; ++x) {
                    // The whole of each plane is compared, since a row running past the right edge
                    // would come out at the left of the next one.
                    const bool want = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                    if (dot(p, x, y) != want) {
                        ADD_FAILURE() << "plane " << p << " at " << x << "," << y;
                        p = 3, y = 400, x = 640;
                    }
                }
        TearDown();
    }
}

}  // namespace
