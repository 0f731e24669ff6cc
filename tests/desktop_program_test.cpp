// What a desktop user meets before drawing: the usual help and version options, and a window
// title that names the picture and shows unsaved drawing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "editor/window_title.h"
#include "program_run.h"

namespace {

using program_run::Session;

struct Output {
    int status = -1;
    std::string first_line;
};

// Runs the built program without a display, so an option that started the editor would fail.
Output run_program(const std::string& args) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" VELDOR_BINARY "' " + args + " 2>/dev/null";
    Output out;
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char line[256] = "";
    if (std::fgets(line, sizeof line, p)) out.first_line = line;
    while (std::fgets(line, sizeof line, p)) {
    }
    int status = pclose(p);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(DesktopOptions, HelpAndVersionAnswerOnStandardOutput) {
    const std::string summary = run_program("-?").first_line;
    ASSERT_EQ(summary.rfind(" VELDOR Ver2.9", 0), 0u) << summary;
    struct Case {
        const char* args;
        std::string first_line;
    } cases[] = {
        {"--help", summary},
        {"-h", summary},
        {"-W --help", summary},
        {"--version", "VELDOR 2.9\n"},
        {"-I=A.FIG -O=B.FIG -X120 --version", "VELDOR 2.9\n"},  // nothing converted
    };
    for (const Case& c : cases) {
        Output out = run_program(c.args);
        EXPECT_EQ(out.status, 0) << c.args;
        EXPECT_EQ(out.first_line, c.first_line) << c.args;
    }
}

TEST(DesktopOptions, OtherUnknownArgumentsStillStartTheEditor) {
    // Without a display the editor cannot open its window: it says so and fails.
    EXPECT_EQ(run_program("--frobnicate").status, 1);
    EXPECT_EQ(run_program("-help").status, 1);
}

TEST(WindowTitle, NamesThePictureAndMarksUnsavedDrawing) {
    EXPECT_EQ(window_title("", false), "VELDOR");
    EXPECT_EQ(window_title("", true), "VELDOR *");
    EXPECT_EQ(window_title("SAMPLE.FIG", false), "VELDOR - SAMPLE.FIG");
    EXPECT_EQ(window_title("SAMPLE.FIG", true), "VELDOR - SAMPLE.FIG *");
}

TEST(WindowTitle, FollowsDrawingAndSavingInTheEditor) {
    Session s("title");
    ASSERT_EQ(s.run("@title t0.txt L RIGHT RET RET @title t1.txt F1 \"SAMPLE\" RET @title t2.txt "
                    "L DOWN RET RET @title t3.txt F1 RET y @title t4.txt F10 y"),
              0)
        << s.file("stderr.txt").value_or("");
    EXPECT_EQ(s.file("t0.txt"), "VELDOR\n");
    EXPECT_EQ(s.file("t1.txt"), "VELDOR *\n");
    EXPECT_EQ(s.file("t2.txt"), "VELDOR - SAMPLE.FIG\n");
    EXPECT_EQ(s.file("t3.txt"), "VELDOR - SAMPLE.FIG *\n");
    EXPECT_EQ(s.file("t4.txt"), "VELDOR - SAMPLE.FIG\n");
}

}  // namespace
