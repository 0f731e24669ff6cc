#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pc98/machine.h"
#include "picture/pending_lines.h"
#include "picture/save_picture.h"
#include "picture/work_file.h"
#include "screen_script.h"
#include "work_dir.h"
#include "picture/picture_header.h"

namespace {

namespace fs = std::filesystem;
using work_dir::read_all;
using work_dir::write_all;

constexpr u16 KEY_y = 0x1579;
constexpr u16 KEY_n = 0x2E6E;
constexpr u16 KEY_RETURN = 0x1C0D;

const std::string HEADER = PICTURE_HEADER;

// A directory of the work file's name that cannot be removed: the file cannot be created.
void block_work_file() {
    fs::create_directory(WORK_FILE_NAME);
    write_all(fs::path(WORK_FILE_NAME) / "inside", "x");
}

struct WorkFile : work_dir::InWorkDir {
    static std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A forked child shares the parent's open file and lock; it lets go of its copies first, as a
// process of its own would have none.
void remove_work_file_of_parent_copy() {
    for (int fd = 3; fd < 256; ++fd) close(fd);
    remove_work_file();
}

TEST_F(WorkFile, FreshWorkFileHoldsExactlyTheHeader) {
    write_all(WORK_FILE_NAME, HEADER);  // a leftover with nothing drawn simply goes
    EXPECT_EQ(start_work_file(), 2);
    std::string bytes = read_all(WORK_FILE_NAME);
    EXPECT_EQ(bytes.size(), 15u + 19u + 24u + 17u);
    EXPECT_EQ(bytes, HEADER);
    EXPECT_EQ(recovered_picture(), "");
    EXPECT_EQ(entries(), (std::vector<std::string>{WORK_FILE_NAME}));
}

TEST_F(WorkFile, LeftoverWithLinesIsKeptAsTheFirstFreeRecoverPicture) {
    struct Case {
        std::string leftover;
        std::string recovered;  // its picture lines, closed
    };
    const std::string line = "\\special{pa 0 0}%\n";
    const Case cases[] = {
        {HEADER + line, HEADER + line + "\\end{picture}\n"},
        {HEADER + line + "\\special{pa 1", HEADER + line + "\\end{picture}\n"},  // a cut line goes
        {"not ours at all\n", "not ours at all\n\\end{picture}\n"},
    };
    write_all("RECOVER1.FIG", "taken\n");
    for (const Case& c : cases) {
        write_all(WORK_FILE_NAME, c.leftover);
        ASSERT_EQ(start_work_file(), 2) << c.leftover;
        EXPECT_EQ(recovered_picture(), "RECOVER2.FIG");
        EXPECT_EQ(read_all("RECOVER2.FIG"), c.recovered);
        EXPECT_EQ(read_all("RECOVER1.FIG"), "taken\n");
        EXPECT_EQ(read_all(WORK_FILE_NAME), HEADER);
        remove_work_file();
        fs::remove("RECOVER2.FIG");
    }
}

TEST_F(WorkFile, SecondHolderIsToldTheFileIsInUseAndTouchesNothing) {
    ASSERT_EQ(create_work_file(), 2);
    const std::string line = "\\special{pa 0 0}%\n";
    ASSERT_TRUE(append_to_work_file(line.data(), line.size()));
    // Another process: its own open of the file cannot take the lock.
    pid_t child = fork();
    if (child == 0) {
        remove_work_file_of_parent_copy();
        _exit(start_work_file() == WORK_FILE_IN_USE ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read_all(WORK_FILE_NAME), HEADER + line);
    EXPECT_EQ(entries(), (std::vector<std::string>{WORK_FILE_NAME}));
}

TEST_F(WorkFile, SomethingElseOfTheNameIsLeftAloneAndAsksToRetry) {
    write_all("outside", "outside\n");
    struct Case {
        const char* what;
        void (*plant)();
    };
    const Case cases[] = {
        {"link to a file", [] { fs::create_symlink("outside", WORK_FILE_NAME); }},
        {"dangling link", [] { fs::create_symlink("missing", WORK_FILE_NAME); }},
        {"empty directory", [] { fs::create_directory(WORK_FILE_NAME); }},
        {"fifo", [] { mkfifo(WORK_FILE_NAME, 0600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        screen_script::ScriptHost host({KEY_n});
        set_host(&host);
        int bells = machine().bell_count;
        EXPECT_EQ(start_work_file(), 0);
        EXPECT_GE(machine().bell_count - bells, 3);
        EXPECT_TRUE(host.all_used());
        set_host(nullptr);
        EXPECT_EQ(read_all("outside"), "outside\n");
        EXPECT_TRUE(fs::is_symlink(WORK_FILE_NAME) || fs::exists(WORK_FILE_NAME));
        EXPECT_FALSE(fs::exists("missing"));
        remove_work_file();
        fs::remove(WORK_FILE_NAME);
    }
}

TEST_F(WorkFile, HeldFileIsUsedWhateverHappensToTheName) {
    // A link planted under the name during the run, and a change of directory: the lines
    // still reach the work file, the save reads it, and nothing outside changes.
    ASSERT_EQ(create_work_file(), 2);
    fs::create_directory("elsewhere");
    write_all("outside", "outside\n");
    fs::rename(WORK_FILE_NAME, "moved");
    fs::create_symlink("outside", WORK_FILE_NAME);
    fs::current_path("elsewhere");
    std::strcpy(pending_lines()[0], "\\special{pa 0 0}%\n");
    EXPECT_EQ(flush_pending_lines(1), 0);
    std::strcpy(pending_lines()[0], "\\special{fp}%\n");
    EXPECT_EQ(save_picture(1, "PIC.FIG"), SAVE_WRITTEN);
    EXPECT_EQ(read_all("PIC.FIG"), HEADER + "\\special{pa 0 0}%\n\\special{fp}%\n\\end{picture}\n");
    fs::current_path("..");
    EXPECT_EQ(read_all("moved"), HEADER + "\\special{pa 0 0}%\n");
    remove_work_file();
    // The name no longer means the work file: the link stays, and so does the outside file.
    EXPECT_TRUE(fs::is_symlink(WORK_FILE_NAME));
    EXPECT_EQ(read_all("outside"), "outside\n");
}

TEST_F(WorkFile, RemovalTakesTheFileFromTheStartDirectory) {
    ASSERT_EQ(create_work_file(), 2);
    fs::create_directory("sub");
    fs::current_path("sub");
    write_all(WORK_FILE_NAME, "another directory's\n");
    remove_work_file();
    EXPECT_EQ(read_all(WORK_FILE_NAME), "another directory's\n");
    fs::current_path("..");
    EXPECT_FALSE(fs::exists(WORK_FILE_NAME));
}

TEST_F(WorkFile, FlushAppendsSlotsVerbatimAndEmptiesAll) {
    ASSERT_EQ(create_work_file(), 2);
    std::strcpy(pending_lines()[0], "\\special{pa 0 0}%\n");
    std::strcpy(pending_lines()[1], "\\special{ip}%\n%VARNstart\n");  // two lines in a slot
    std::strcpy(pending_lines()[2], "100% \r\n");                    // no translation
    std::strcpy(pending_lines()[3], "not pending\n");
    EXPECT_EQ(flush_pending_lines(3), 0);
    EXPECT_EQ(read_all(WORK_FILE_NAME),
              HEADER + "\\special{pa 0 0}%\n\\special{ip}%\n%VARNstart\n100% \r\n");
    for (int i = 0; i < PENDING_SLOTS; ++i) EXPECT_EQ(pending_lines()[i][0], '\0') << i;
}

TEST_F(WorkFile, AppendAddsBytesAfterTheHeader) {
    ASSERT_EQ(create_work_file(), 2);
    const std::string line = "\\special{pa 0 0}%\n";
    EXPECT_TRUE(append_to_work_file(line.data(), line.size()));
    EXPECT_TRUE(append_to_work_file("", 0));
    EXPECT_EQ(read_all(WORK_FILE_NAME), HEADER + line);
}

TEST_F(WorkFile, CountingRuleFlushesPastThirty) {
    ASSERT_EQ(create_work_file(), 2);
    for (int i = 0; i < 31; ++i) std::strcpy(pending_lines()[i], "L\n");
    EXPECT_EQ(count_pending_line(29), 30);
    EXPECT_EQ(read_all(WORK_FILE_NAME), HEADER);
    EXPECT_EQ(count_pending_line(30), 0);
    std::string flushed;
    for (int i = 0; i < 31; ++i) flushed += "L\n";
    EXPECT_EQ(read_all(WORK_FILE_NAME), HEADER + flushed);
}

TEST_F(WorkFile, FlushWithoutWorkFileEmptiesTheSlotsAndHoldsTheLines) {
    block_work_file();
    for (int i = 0; i < PENDING_SLOTS; ++i) std::strcpy(pending_lines()[i], "kept\n");
    screen_script::ScriptHost host({KEY_n});
    set_host(&host);
    EXPECT_EQ(flush_pending_lines(31), 0);
    EXPECT_TRUE(host.all_used());
    for (int i = 0; i < PENDING_SLOTS; ++i) EXPECT_EQ(pending_lines()[i][0], '\0') << i;
    std::string lines;
    for (int i = 0; i < 31; ++i) lines += "kept\n";
    EXPECT_EQ(held_lines(), lines);
}

// Writes past a file size fail (EFBIG) while the limit stands, as on a full disk.
struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
};

TEST_F(WorkFile, FailedFlushLosesNoLineAndLeavesNoCutOne) {
    ASSERT_EQ(create_work_file(), 2);
    const std::string a = "\\special{pa 1000 1000}%\n", b = "\\special{fp}%\n", c = "\\special{ip}%\n";
    {
        // Room for part of the first line only: nothing of it may stay in the file.
        FileSizeLimit full(HEADER.size() + 5);
        screen_script::ScriptHost host({KEY_y, KEY_n});  // the retry fails too
        set_host(&host);
        std::strcpy(pending_lines()[0], a.c_str());
        int bells = machine().bell_count;
        EXPECT_EQ(flush_pending_lines(1), 0);
        EXPECT_GE(machine().bell_count - bells, 6);
        EXPECT_TRUE(host.all_used());
        std::strcpy(pending_lines()[0], b.c_str());
        set_host(nullptr);
        screen_script::ScriptHost again({KEY_n});
        set_host(&again);
        EXPECT_EQ(flush_pending_lines(1), 0);
        set_host(nullptr);
    }
    EXPECT_EQ(read_all(WORK_FILE_NAME), HEADER);
    EXPECT_EQ(held_lines(), a + b);
    // A save meanwhile writes every line in order.
    std::strcpy(pending_lines()[0], c.c_str());
    EXPECT_EQ(save_picture(1, "MID.FIG"), SAVE_WRITTEN);
    EXPECT_EQ(read_all("MID.FIG"), HEADER + a + b + c + "\\end{picture}\n");
    // Once there is room the held lines go first.
    EXPECT_EQ(flush_pending_lines(1), 0);
    EXPECT_EQ(read_all(WORK_FILE_NAME), HEADER + a + b + c);
    EXPECT_EQ(held_lines(), "");
}

TEST_F(WorkFile, HeaderThatCannotBeWrittenIsNoWorkFile) {
    {
        FileSizeLimit full(10);
        screen_script::ScriptHost host({KEY_n});
        set_host(&host);
        EXPECT_EQ(start_work_file(), 0);
        set_host(nullptr);
    }
    EXPECT_FALSE(fs::exists(WORK_FILE_NAME));
    // A save without a complete work file writes no picture.
    screen_script::ScriptHost host({KEY_n});
    set_host(&host);
    EXPECT_EQ(save_picture(0, "NOHEAD.FIG"), SAVE_ABANDONED);
    EXPECT_FALSE(fs::exists("NOHEAD.FIG"));
}

TEST_F(WorkFile, CreationFailureRingsThriceAndAsks) {
    struct Case {
        std::vector<u16> keys;
        int result;
        int bells;
    };
    const Case cases[] = {
        {{KEY_n}, 0, 3},
        {{KEY_y, KEY_RETURN, 'q'}, 0, 9},  // each retry fails again and asks again
    };
    block_work_file();
    for (const Case& c : cases) {
        screen_script::ScriptHost host(c.keys);
        set_host(&host);
        reset_machine();
        EXPECT_EQ(create_work_file(), c.result);
        EXPECT_EQ(host.used(), c.keys.size());
        // Three bells per failed attempt; the prompt may ring its own on top.
        EXPECT_GE(machine().bell_count, c.bells);
        set_host(nullptr);
    }
}

TEST_F(WorkFile, RetrySucceedsOnceTheWayIsFree) {
    // The first attempt fails; the answer "y" frees the name before the retry.
    block_work_file();
    class FreeingHost : public Host {
    public:
        bool wait_for_input() override {
            std::error_code ignored;
            fs::remove_all(WORK_FILE_NAME, ignored);
            push_key(KEY_y);
            return true;
        }
        void bell() override {}
    } host;
    set_host(&host);
    EXPECT_EQ(create_work_file(), 2);
    EXPECT_EQ(read_all(WORK_FILE_NAME), HEADER);
}

}  // namespace
