// Runs the built program in a scratch directory: usage and batch modes, which need no window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <filesystem>
#include <string>

#include "picture/work_file.h"
#include "work_dir.h"
#include "picture/picture_header.h"

namespace {

namespace fs = std::filesystem;
using work_dir::read_all;
using work_dir::write_all;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// In C++20 a u8 literal has type char8_t and does not convert to std::string. Reading its bytes
// through a char pointer is allowed and leaves the UTF-8 unchanged.
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

const std::string HEADER = PICTURE_HEADER;

struct CommandLineRun : work_dir::InWorkDir {
    // Standard input is never a terminal here, so the program cannot ask anything.
    Outcome run(const std::string& args, const std::string& env = "") {
        // env stands before the quoted program path, so it can hold variable assignments or a
        // whole wrapper command such as timeout. The arguments are not quoted: the shell splits
        // them at spaces.
        std::string command = env + " '" + std::string(VELDOR_BINARY) + "' " + args +
                              " >stdout.txt 2>stderr.txt </dev/null";
        int raw = std::system(command.c_str());
        Outcome r;
        // system returns a wait status with the exit code packed inside. A run that did not exit
        // normally becomes -1, which no exit code from 0 to 255 can match.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = read_all("stdout.txt");
        r.err = read_all("stderr.txt");
        // Both captures are read first and then deleted, since a test that lists the scratch
        // directory expects just the files of the run.
        fs::remove("stdout.txt");
        fs::remove("stderr.txt");
        return r;
    }
};

TEST_F(CommandLineRun, BatchScalingEndToEnd) {
    fs::copy_file(fs::path(VELDOR_TEST_DATA) / "scale_input.fig", "IN.FIG");
    write_all("OUT.FIG", "old\n");
    Outcome r = run("-I=IN.FIG -O=OUT.FIG -X120");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_all("OUT.FIG"), read_all(fs::path(VELDOR_TEST_DATA) / "scale_120.fig"));
    EXPECT_EQ(r.out, "");  // console sequences stay on the emulated console
    EXPECT_FALSE(fs::exists(WORK_FILE_NAME));
}

TEST_F(CommandLineRun, OptionsInAnyOrderAndCase) {
    write_all("a.fig", HEADER + "\\special{pa 1170 2170}%\n");
    Outcome r = run("-x50 -o=b.fig -i=a.fig");
    EXPECT_EQ(r.status, 0) << r.err;
    // At 50 percent the distance from 170 is halved on both axes: 1170 = 170 + 1000 becomes 670,
    // and 2170 = 170 + 2000 becomes 1170. The closing line is added although the input has none
    // after its record.
    EXPECT_EQ(read_all("b.fig"), HEADER + "\\special{pa 670 1170}%\n\\end{picture}\n");
}

TEST_F(CommandLineRun, BatchFailuresLeaveTheOutputAlone) {
    write_all("bad.fig", "no header here\nl2\nl3\nl4\n\\special{pa 1170 2170}%\n");
    write_all("long-name.fig", HEADER);
    write_all("huge.fig", HEADER + "\\special{pa 1170 2170}%\n\\special{pa 1e308 0}%\n");
    write_all("locked.fig", "precious\n");
    // Replacing a file by rename needs write permission on its directory, not on the file, so the
    // missing write bit alone would not stop a rename. Read permission stays because the loop
    // below compares the contents.
    fs::permissions("locked.fig", fs::perms::owner_read | fs::perms::group_read);
    struct Case {
        const char* args;
        int status;
        const char* named;  // what the message names
    };
    // Status 2 goes with unusable option values, 1 with the other failures. Name lengths are
    // judged before the files: a-name-of-twenty-c.fig does not exist and bad.fig has no header,
    // yet both long-name cases give 2. The quote in "-X'" makes it match just when nothing follows
    // the X.
    const Case cases[] = {
        {"-I=missing.fig -O=out.fig -X120", 1, "missing.fig"},
        {"-I=bad.fig -O=out.fig -X120", 1, "bad.fig"},
        {"-I=a-name-of-twenty-c.fig -O=out.fig -X120", 2, "a-name-of-twenty-c.fig"},
        {"-I=bad.fig -O=out-file-name-too-long.fig -X120", 2, "out-file-name-too-long.fig"},
        {"-I=long-name.fig -O=out.fig -X1234567890", 2, "-X1234567890"},
        {"-I=long-name.fig -O=out.fig -Xabc", 2, "-Xabc"},
        {"-I=long-name.fig -O=out.fig -X", 2, "-X'"},
        {"-I=long-name.fig -O=out.fig -X12abc", 2, "-X12abc"},
        {"-I=long-name.fig -O=locked.fig -X120", 1, "locked.fig"},
        {"-I=huge.fig -O=out.fig -X200", 1, "line 6"},
        {"-I=long-name.fig -X120", 1, "output file name is missing"},
        {"-I=missing.fig -O=out.fig -X120", 1, "No such file or directory"},
    };
    for (const Case& c : cases) {
        write_all("out.fig", "precious\n");
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(read_all("out.fig"), "precious\n") << c.args;
        EXPECT_EQ(read_all("locked.fig"), "precious\n") << c.args;
        EXPECT_FALSE(fs::exists(WORK_FILE_NAME)) << c.args;
    }
}

TEST_F(CommandLineRun, WriteErrorsOfTheOutputAreReportedAndLeaveItAlone) {
    fs::copy_file(fs::path(VELDOR_TEST_DATA) / "scale_input.fig", "IN.FIG");
    for (int error : {ENOSPC, EIO}) {
        write_all("OUT.FIG", "precious\n");
        // The fault is aimed at files named veldor-scale-*, not at OUT.FIG, yet the message must
        // name OUT.FIG, the file asked for on the command line.
        std::string env = std::string("VELDOR_FAULT=") + (error == EIO ? "EIO" : "ENOSPC") +
                          " VELDOR_FAULT_FILE='veldor-scale-*' VELDOR_FAULT_AFTER=100"
                          " LD_PRELOAD='" VELDOR_WRITE_FAULT_SHIM "'";
        Outcome r = run("-I=IN.FIG -O=OUT.FIG -X120", env);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(std::strerror(error)), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("OUT.FIG"), std::string::npos) << r.err;
        EXPECT_EQ(read_all("OUT.FIG"), "precious\n");
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, hence the sort. The exact list shows that no
        // veldor-scale file stays behind.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"IN.FIG", "OUT.FIG"}));
    }
}

TEST_F(CommandLineRun, FailedRenameIsReported) {
    write_all("a.fig", HEADER);
    Outcome r = run("-I=a.fig -O=nodir/b.fig -X100");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("nodir/b.fig"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(WORK_FILE_NAME));
}

TEST_F(CommandLineRun, BatchRunLeavesWhateverHasTheWorkFileNameAlone) {
    // A directory that holds a file can be neither opened for writing nor deleted with a plain
    // remove, so a batch run that depended on this name would fail.
    fs::create_directory(WORK_FILE_NAME);
    write_all(fs::path(WORK_FILE_NAME) / "inside", "x");
    write_all("a.fig", HEADER);
    write_all("out.fig", "precious\n");
    Outcome r = run("-I=a.fig -O=out.fig -X100");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_all("out.fig"), HEADER + "\\end{picture}\n");
    EXPECT_EQ(read_all(fs::path(WORK_FILE_NAME) / "inside"), "x");
}

TEST_F(CommandLineRun, UsagePrintsTheSummaryInUtf8) {
    Outcome r = run("-?");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string title = " VELDOR Ver2.9";
    ASSERT_EQ(r.out.compare(0, title.size(), title), 0) << r.out;
    std::size_t end_of_title = r.out.find('\n');
    ASSERT_NE(end_of_title, std::string::npos);
    const std::string options = utf8(u8"<起動ｵﾌﾟｼｮﾝ>");
    // Sizes are in bytes, as find and substr count them, so the multibyte text lines up. Whatever
    // stands between the version and this heading is left unchecked.
    EXPECT_EQ(r.out.substr(end_of_title - options.size(), options.size()), options);
    EXPECT_EQ(r.out.substr(end_of_title),
              utf8(u8"\n"
              u8"\n"
              u8" VELDOR -W      :起動時画面拡大。(起動後の変更はf･3)\n"
              u8" VELDOR -P=PIC  :ｾｰﾌﾞ･ﾛｰﾄﾞする画像ﾌｧｲﾙの拡張子指定\n"
              u8" VELDOR -PCK    :PCKﾓｰﾄﾞ\u3000PCKﾌｧｲﾙとして画像ｾｰﾌﾞ/ﾛｰﾄﾞ(Shift+M:ﾄｸﾞﾙ)\n"
              u8" VELDOR -I=TEST.FIG -O=SMP.FIG -X120  :保存済みﾌｧｲﾙの拡大/縮小\n"
              u8" (上の例ではTEST.FIGを変換倍率を120%としSMP.FIGに出力)\n"
              u8" VELDOR -?      :起動ｵﾌﾟｼｮﾝ表示  (この画面)\n"));
    EXPECT_FALSE(fs::exists(WORK_FILE_NAME));
}

TEST_F(CommandLineRun, BatchWinsOverUsage) {
    write_all("a.fig", HEADER);
    Outcome r = run("-? -X50 -I=a.fig -O=b.fig");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read_all("b.fig"), HEADER + "\\end{picture}\n");
}

TEST_F(CommandLineRun, EditorOnAKeyScript) {
    write_all("empty.keys", "# no keys at all\n");
    Outcome r = run("--keys=empty.keys");
    EXPECT_EQ(r.status, 3);  // the script ran out while the editor waited
    EXPECT_NE(r.err.find("key"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(WORK_FILE_NAME));

    r = run("--keys=no-such.keys");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no-such.keys"), std::string::npos) << r.err;
}

TEST_F(CommandLineRun, EditorWithoutADisplaySaysSo) {
    // timeout: an invisible window would wait for keys for ever.
    for (const char* env : {"timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                            "timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
        SCOPED_TRACE(env);
        // timeout exits with 124 when its time is up, so a hanging editor fails the check for 1.
        // The first environment forces the x11 driver, the second leaves the choice to SDL.
        Outcome r = run("", env);
        EXPECT_EQ(r.status, 1);
        // SDL may say something of its own before our message.
        EXPECT_NE(r.err.find("veldor: cannot open the window: "), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(WORK_FILE_NAME));
    }
}

}  // namespace
