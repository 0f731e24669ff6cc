// The work file through the built program: a second editor, a batch run beside an editor,
// planted names, writes that fail (a preloaded shim) and a killed editor's leftover.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "picture/picture_header.h"
#include "picture/save_picture.h"
#include "picture/work_file.h"
#include "work_dir.h"

namespace {

namespace fs = std::filesystem;
using work_dir::read_all;
using work_dir::write_all;

const std::string HEADER = PICTURE_HEADER;
const std::string END = PICTURE_END;
const std::string LINE = "\\special{pa 170 170}%\n\\special{pa 370 170}%\n\\special{fp}%\n";

std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

const std::string RETRY_QUESTION =
    utf8(u8"ﾃﾝﾎﾟﾗﾘｰﾌｧｲﾙ(veldor.$$$)の作成に失敗しました。再試行しますか?(y:Ret/n:else)");

std::string lines(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "L RIGHT RET RET ";
    return keys;
}

// Writes to the work file fail after `after` bytes, or the program is killed there.
std::string fault(const char* mode, std::size_t after) {
    return std::string("VELDOR_FAULT=") + mode + " VELDOR_FAULT_FILE='" + WORK_FILE_NAME +
           "' VELDOR_FAULT_AFTER=" + std::to_string(after) + " LD_PRELOAD='" VELDOR_WRITE_FAULT_SHIM "'";
}

struct Outcome {
    int status = -1;  // the exit status, or 128 + the signal that ended the program
    std::string err;
};

struct WorkFileRun : work_dir::InWorkDir {
    Outcome run(const std::string& keys, const std::string& args = "", const std::string& env = "") {
        write_all("keys.txt", keys + "\n");
        std::string command = env + " timeout 30 '" VELDOR_BINARY "' --keys=keys.txt " + args +
                              " >stdout.txt 2>stderr.txt </dev/null";
        int raw = std::system(command.c_str());
        Outcome r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = read_all("stderr.txt");
        for (const char* name : {"keys.txt", "stdout.txt", "stderr.txt"}) fs::remove(name);
        return r;
    }
    // Files the runs left, with their bytes; screen dumps (*.txt) are left out.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> found;
        for (const auto& e : fs::directory_iterator(".")) {
            std::string name = e.path().filename().string();
            if (e.path().extension() == ".txt") continue;
            found[name] = e.is_directory() ? "<dir>" : fs::is_symlink(e.symlink_status()) ? "<link>"
                                                                                         : read_all(name);
        }
        return found;
    }
};

TEST_F(WorkFileRun, EditorHoldingTheDirectoryKeepsItsWorkFile) {
    // This test is the first editor; the program started beside it is the second.
    work_dir::make_work_file(LINE);
    write_all("in.fig", HEADER + "\\special{pa 1170 2170}%\n");

    Outcome second = run("@text busy.txt " + lines(1) + "F1 \"X\" RET F10");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("another editor is running"), std::string::npos) << second.err;
    EXPECT_NE(read_all("busy.txt").find(utf8(u8"別のVELDORが作業中です")), std::string::npos);

    Outcome batch = run("", "-I=in.fig -O=out.fig -X50");
    EXPECT_EQ(batch.status, 0) << batch.err;

    EXPECT_EQ(save_picture(0, "MINE.FIG"), SAVE_WRITTEN);
    EXPECT_EQ(files(), (std::map<std::string, std::string>{
                           {"MINE.FIG", HEADER + LINE + END},
                           {"in.fig", HEADER + "\\special{pa 1170 2170}%\n"},
                           {"out.fig", HEADER + "\\special{pa 670 1170}%\n" + END},
                           {WORK_FILE_NAME, HEADER + LINE},
                       }));
}

TEST_F(WorkFileRun, WithoutLocksTheEditorStillWorks) {
    const std::string no_locks = "VELDOR_NO_LOCKS=1 LD_PRELOAD='" VELDOR_WRITE_FAULT_SHIM "'";
    write_all(WORK_FILE_NAME, HEADER + LINE);  // a leftover: its owner cannot be asked
    Outcome r = run("RET " + lines(1) + "F1 \"OUT\" RET F10", "", no_locks);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"OUT.FIG", HEADER + LINE + END},
                                                           {"RECOVER1.FIG", HEADER + LINE + END}}));
}

TEST_F(WorkFileRun, PlantedNameIsLeftAloneAndTheUserAsked) {
    // The link points out of the directory; nothing there may change.
    fs::path outside = dir.string() + "-outside";
    write_all(outside, "outside\n");
    struct Case {
        const char* what;
        bool link;
        std::string left;
    };
    const Case cases[] = {{"link", true, "<link>"}, {"empty directory", false, "<dir>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.link)
            fs::create_symlink(outside, WORK_FILE_NAME);
        else
            fs::create_directory(WORK_FILE_NAME);
        Outcome r = run("@text retry.txt n");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(WORK_FILE_NAME), std::string::npos) << r.err;
        EXPECT_NE(read_all("retry.txt").find(RETRY_QUESTION), std::string::npos) << read_all("retry.txt");
        EXPECT_EQ(files(), (std::map<std::string, std::string>{{WORK_FILE_NAME, c.left}}));
        EXPECT_EQ(read_all(outside), "outside\n");
        fs::remove(WORK_FILE_NAME);
    }
    fs::remove(outside);
}

TEST_F(WorkFileRun, FailedFlushLosesNoLineOfTheSave) {
    // Eleven lines fill 33 slots: the 31st flushes, and that flush fails.
    const std::string save = "F1 \"OUT\" RET F10";
    ASSERT_EQ(run(lines(12) + save).status, 0);
    const std::string reference = read_all("OUT.FIG");
    ASSERT_EQ(reference.compare(0, HEADER.size() + LINE.size(), HEADER + LINE), 0);
    ASSERT_EQ(std::count(reference.begin(), reference.end(), '\n'), PICTURE_HEADER_LINES + 12 * 3 + 1);
    fs::remove("OUT.FIG");

    struct Case {
        const char* error;
        std::size_t after;  // bytes of the work file that get through
    };
    const Case cases[] = {
        {"ENOSPC", HEADER.size()},
        {"EIO", HEADER.size()},
        {"ENOSPC", HEADER.size() + 10},  // the flush is cut inside its first line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.error) + " after " + std::to_string(c.after));
        Outcome r = run(lines(11) + "@text retry.txt n " + lines(1) + save, "", fault(c.error, c.after));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(read_all("retry.txt").find(RETRY_QUESTION), std::string::npos);
        EXPECT_EQ(files(), (std::map<std::string, std::string>{{"OUT.FIG", reference}}));
        fs::remove("OUT.FIG");
    }
}

TEST_F(WorkFileRun, UnsavedLinesThatNeverReachedTheWorkFileFailTheRun) {
    Outcome r = run(lines(11) + "n F10 y", "", fault("EIO", HEADER.size()));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(std::strerror(EIO)), std::string::npos) << r.err;
}

TEST_F(WorkFileRun, KilledEditorsLinesComeBackOnTheNextStart) {
    // 21 lines: the 31st slot flushes, the 62nd would flush again and is where the kill comes.
    ASSERT_EQ(run(lines(21) + "F1 \"REF\" RET F10").status, 0);
    const std::string reference = read_all("REF.FIG");
    fs::remove("REF.FIG");
    std::size_t at = HEADER.size();
    for (int i = 0; i < 31; ++i) at = reference.find('\n', at) + 1;
    const std::string flushed = reference.substr(0, at);

    Outcome killed = run(lines(21) + "F10 y", "", fault("KILL", flushed.size()));
    EXPECT_EQ(killed.status, 128 + 9);
    ASSERT_EQ(read_all(WORK_FILE_NAME), flushed);

    Outcome next = run("@text start.txt RET F10");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_NE(read_all("start.txt").find("RECOVER1.FIG"), std::string::npos) << read_all("start.txt");
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"RECOVER1.FIG", flushed + END}}));
}

}  // namespace
