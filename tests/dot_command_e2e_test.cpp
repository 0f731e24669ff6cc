// Dots through the built program: the saved records byte for byte and the mark on the
// picture plane.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "saved_picture.h"

namespace {

using program_run::load_plane;
using program_run::Plane;
using program_run::Session;

// The cursor starts at dot (55, 70) and y counts upward, so the answers 83 and 17 lead to 55 + 83
// = 138 and 70 - 17 = 53.
const std::string AT_138_53 = "J \"83\" RET \"17\" RET ";
// A screen dot is ten units in the records: from 170 170 at the start, 170 + 83 * 10 = 1000 and
// 170 - 17 * 10 = 0.
const std::string DOT_138_53 = "\\special{sh 1}%\n\\special{ar  1000 0 14 14 0 6.2832}%\n";
const std::string DOT_AT_START = "\\special{sh 1}%\n\\special{ar  170 170 14 14 0 6.2832}%\n";

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class DotRecords : public ::testing::TestWithParam<saved_picture::Case> {};

// The records are compared as one string, so an extra, missing or reordered line fails too.
TEST_P(DotRecords, SavedAsDrawn) {
    const saved_picture::Case& c = GetParam();
    Session s(std::string("dot-") + c.name);
    EXPECT_EQ(saved_picture::records_after(s, c.keys), c.records);
}

// Built from the strings above during static initialisation, which runs in order within a file, so
// it must stay below them.
const saved_picture::Case DOT_CASES[] = {
    {"At138And53", AT_138_53 + "p RET", DOT_138_53},
    {"AnyShiftState", "P RET C-p RET G-p RET C-S-p RET", repeated(DOT_AT_START, 4)},
    {"EscAtTheQuestion", "p ESC p RET", DOT_AT_START},
    // 20 dots fill 40 slots: the pending lines are flushed between a dot's two lines.
    {"ManyDotsAcrossAFlush", repeated("p RET ", 20), repeated(DOT_AT_START, 20)},
};

INSTANTIATE_TEST_SUITE_P(Scripts, DotRecords, ::testing::ValuesIn(DOT_CASES),
                         saved_picture::case_name);

TEST(DotPlanes, PlusMarkOnThePicture) {
    struct Mark {
        const char* keys;
        const char* mark;
    };
    const Mark cases[] = {
        {"p RET", ".#.\n###\n.#.\n"},
        {"p ESC", "...\n...\n...\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Session s("dot-plane");
        // The plane is dumped before the closing keys, while the mark or its absence is still on
        // screen.
        s.run(AT_138_53 + c.keys + " @plane 1 p1.png ESC F10 y");
        const Plane p = load_plane(s.dir() / "p1.png");
        ASSERT_TRUE(p.loaded());
        EXPECT_EQ(p.crop(137, 52, 139, 54), c.mark);
        // Counts set dots outside the 3 by 3 crop, so a stray dot anywhere else on the plane fails
        // the case.
        int elsewhere = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) elsewhere += p.dot(x, y) && (x < 137 || x > 139 || y < 52 || y > 54);
        EXPECT_EQ(elsewhere, 0);
    }
}

}  // namespace
