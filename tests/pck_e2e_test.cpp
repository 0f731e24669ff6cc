// PCK mode through the built program: f.1 saves a rectangle of the picture as an image, f.2
// puts an image back at the cursor.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "program_run.h"

namespace {

using program_run::load_plane;
using program_run::Session;
using program_run::utf8;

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

// f.2 asks before the drawing could be lost (y), and RIGHT RIGHT passes "." and ".." in the
// selector to the first image.
const std::string LOAD_FIRST_IMAGE = "F2 y RIGHT RIGHT RET ";

TEST(PckEndToEnd, SavedImageLoadsBackBelowInEveryPlane) {
    Session s("pck-load");
    int status = s.run(DRAW_LINE + "F1 \"IMG\" RET RET DOWN DOWN DOWN " + LOAD_FIRST_IMAGE +
                           "@plane 0 p0.png @plane 1 p1.png @plane 2 p2.png F10 y",
                       "-pck");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << s.file("stderr.txt").value_or("");

    auto picture = load_plane(s.dir() / "p1.png");
    ASSERT_TRUE(picture.loaded());
    const std::string saved = picture.crop(55, 70, 75, 90);
    ASSERT_NE(saved.find('#'), std::string::npos);
    EXPECT_EQ(picture.crop(55, 130, 75, 150), saved);
    EXPECT_EQ(load_plane(s.dir() / "p2.png").crop(55, 130, 75, 150), saved);
    // Plane 0 has the cursor drawn again at (55, 130) since.
    EXPECT_EQ(load_plane(s.dir() / "p0.png").crop(56, 131, 75, 150), picture.crop(56, 131, 75, 150));
}

TEST(PckEndToEnd, DamagedImageIsToldAndTheDrawingStays) {
    Session s("pck-bad");
    std::ofstream(s.dir() / "BAD.PCK", std::ios::binary) << std::string("\x08\x00\x02\x00\x01", 5);
    int status = s.run(DRAW_LINE + LOAD_FIRST_IMAGE + "@text dialog.txt 1 @plane 1 p1.png F10 y", "-pck");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << s.file("stderr.txt").value_or("");

    bool told = false;
    for (const std::string& row : s.rows("dialog.txt"))
        told = told || row.find(utf8(u8"画像ファイルが壊れています。確認して下さい。")) != std::string::npos;
    EXPECT_TRUE(told);
    auto picture = load_plane(s.dir() / "p1.png");
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.crop(55, 70, 75, 70), std::string(21, '#') + "\n");
}

}  // namespace
