// Drawn with keys, saved, cleared with f.9 and loaded again with f.2 through the built
// program: the picture plane comes back and a second save writes the same file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "program_run.h"
#include "shape_script.h"

namespace {

using program_run::load_plane;
using program_run::Plane;
using program_run::Session;
using shape_script::move_by;

// Dots set on one side only, let pass where the other side has a set dot within `near` dots.
int differing_dots(const Plane& a, const Plane& b, int near) {
    auto near_set = [near](const Plane& p, int x, int y) {
        for (int dy = -near; dy <= near; ++dy)
            for (int dx = -near; dx <= near; ++dx)
                if (p.dot(x + dx, y + dy)) return true;
        return false;
    };
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (a.dot(x, y) == b.dot(x, y)) continue;
            if (near > 0 && near_set(a.dot(x, y) ? b : a, x, y)) continue;
            ++n;
        }
    return n;
}

TEST(LoadRoundTrip, DrawnSavedClearedAndLoadedAgain) {
    const std::string triangle = move_by(-40, -20) + "SPC " + move_by(60, 0) + "SPC " +
                                 move_by(0, 60) + "SPC RET ";
    struct Case {
        const char* name;
        std::string keys;
        int near;  // 0: the same dots (see the reader's tests for the differences allowed)
    } cases[] = {
        {"line", "L RIGHT RIGHT DOWN RET RET", 0},
        {"box of density 5", "b y y RET RIGHT RIGHT DOWN RET RET", 0},
        {"white borderless polygon over a line",
         "L RIGHT RIGHT RIGHT RIGHT RET RET " + shape_script::jump_to(90, 60) + "r y y n \"0\" RET " +
             triangle + "RET",
         0},
        {"whole circle", "c n RIGHT RIGHT RET RET RET", 0},
        {"dot", "p RET", 0},
        {"ellipse", "o y y \"5\" RET " + move_by(80, 0) + "RET " + move_by(0, 40) + "RET RET", 0},
        {"text", "SPC \"$x^2$\" RET RET SPC \"f(x)\" RET RET", 0},
        {"parabola", "W " + move_by(10, 20) + "RET RET", 2},
        {"graph with a domain", "j \"165\" RET \"-30\" RET f " + shape_script::times("RIGHT", 9) +
                                    shape_script::times("DOWN", 9) + "RET RET RET RET \"x/2[-1,1]\" RET RET n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s("reload");
        // f.9 asks nothing after the save; f.2: the extension as it is, then the one file.
        // The second save replaces the offered name "T.FIG".
        const int status = s.run(c.keys + " @plane 1 before.png F1 \"T\" RET F9 @plane 1 cleared.png "
                                 "F2 RET RIGHT RIGHT RET @plane 1 after.png F1 BS BS BS BS BS \"U\" RET F10");
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << s.file("stderr.txt").value_or("");
        const Plane before = load_plane(s.dir() / "before.png");
        const Plane cleared = load_plane(s.dir() / "cleared.png");
        const Plane after = load_plane(s.dir() / "after.png");
        ASSERT_TRUE(before.loaded() && cleared.loaded() && after.loaded());
        EXPECT_GT(differing_dots(before, cleared, 0), 0);  // the clearing took the picture away
        EXPECT_EQ(differing_dots(before, after, c.near), 0);
        ASSERT_TRUE(s.has("T.FIG"));
        EXPECT_EQ(s.file("U.FIG"), s.file("T.FIG"));
        EXPECT_FALSE(s.has("veldor.$$$"));
    }
}

}  // namespace
