#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pc98/machine.h"
#include "picture/pending_lines.h"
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

const std::string HEADER =
    PICTURE_HEADER;

// A directory of the work file's name that cannot be removed: the file cannot be created.
void block_work_file() {
    fs::create_directory(WORK_FILE_NAME);
    write_all(fs::path(WORK_FILE_NAME) / "inside", "x");
}

struct WorkFile : work_dir::InWorkDir {};

TEST_F(WorkFile, FreshWorkFileHoldsExactlyTheHeader) {
    write_all(WORK_FILE_NAME, "old picture text that must go\n");
    EXPECT_EQ(create_work_file(), 2);
    std::string bytes = read_all(WORK_FILE_NAME);
    EXPECT_EQ(bytes.size(), 15u + 19u + 24u + 17u);
    EXPECT_EQ(bytes, HEADER);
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

TEST_F(WorkFile, FlushWithoutWorkFileStillEmptiesTheSlots) {
    block_work_file();
    for (int i = 0; i < PENDING_SLOTS; ++i) std::strcpy(pending_lines()[i], "lost\n");
    EXPECT_EQ(flush_pending_lines(31), 0);
    for (int i = 0; i < PENDING_SLOTS; ++i) EXPECT_EQ(pending_lines()[i][0], '\0') << i;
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
