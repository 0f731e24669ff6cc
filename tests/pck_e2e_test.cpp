// PCK mode through the built program: f.1 saves a rectangle of the picture as an image.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "program_run.h"

namespace {

using program_run::load_plane;
using program_run::Session;

// The start-up cursor is (55, 70); the line runs from there to (75, 70), and the cursor goes
// back to its start before f.1. The corner stays where it starts, (75, 90): 21 x 21 dots.
const std::string DRAW_LINE = "L RIGHT RET RET LEFT ";

TEST(PckEndToEnd, SavedRectangleHoldsTheLineInEveryPlane) {
    Session s("pck-save");
    int status = s.run(DRAW_LINE + "F1 \"IMG\" RET RET @plane 0 p0.png @plane 1 p1.png @plane 2 p2.png "
                       "F10 y",
                       "-pck");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << s.file("stderr.txt").value_or("");

    std::string expected = {21, 0, 21, 0};
    const std::string line_row = "\xFF\xFF\xF8";
    expected += line_row + line_row + line_row;
    expected += std::string(3 * 3 * 20, '\0');
    EXPECT_EQ(s.file("IMG.PCK").value_or("<none>"), expected);

    auto picture = load_plane(s.dir() / "p1.png");
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(load_plane(s.dir() / "p2.png").crop(55, 70, 75, 90), picture.crop(55, 70, 75, 90));
    // Plane 0 has the cursor drawn again at (55, 70) since.
    EXPECT_EQ(load_plane(s.dir() / "p0.png").crop(56, 71, 75, 90), picture.crop(56, 71, 75, 90));
}

TEST(PckEndToEnd, EscAtTheRectangleWritesNoFile) {
    Session s("pck-esc");
    int status = s.run(DRAW_LINE + "F1 \"IMG\" RET RIGHT ESC F10 y", "-pck");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << s.file("stderr.txt").value_or("");
    EXPECT_FALSE(s.has("IMG.PCK"));
}

}  // namespace
