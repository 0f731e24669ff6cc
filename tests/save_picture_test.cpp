/*
 * Checks the file side of saving against real files: splitting a name into parts, looking a name
 * up, copying a file and writing the picture. save_picture puts out the work file, then the given
 * number of pending slots, then the end line, and leaves both sources as they were. When it fails
 * it asks whether to retry, so failing saves need a script host that answers, and their tests
 * compare the whole directory to show that nothing was left behind or lost.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "pc98/keys.h"
#include "pc98/machine.h"
#include "picture/file_names.h"
#include "picture/pending_lines.h"
#include "picture/save_picture.h"
#include "picture/work_file.h"
#include "screen_script.h"
#include "work_dir.h"
#include "picture/picture_header.h"

namespace fs = std::filesystem;

namespace {

constexpr u16 KEY_y = 0x1579;
constexpr u16 KEY_n = 0x2E6E;

using screen_script::ScriptHost;

using work_dir::read_all;
using work_dir::write_all;

struct SaveFiles : work_dir::InWorkDir {
    // Sorted because directory_iterator gives no fixed order; subdirectories are listed too, so
    // expected lists must name them.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The drive keeps its colon, the directory its last separator and the extension its dot, so a name
// that loses nothing is the four parts joined.
struct SplitCase {
    const char* path;
    const char* drive;
    const char* directory;
    const char* base;
    const char* extension;
};

// The base is cut to eight characters and the extension to a dot and three. Only a dot after the
// last separator counts, and of several the last one: A.B.C splits into A.B and .C, while
// DIR.X\NAME has no extension.
TEST(SplitName, DosPartsWithTheEightThreeCut) {
    const SplitCase cases[] = {
        {"SAMPLE", "", "", "SAMPLE", ""},
        {"ABCDEFGHIJ.FIG", "", "", "ABCDEFGH", ".FIG"},
        {"A:\\DIR\\X.TXT", "A:", "\\DIR\\", "X", ".TXT"},
        {"   LEAD.FIG", "", "", "LEAD", ".FIG"},
        {"PIC.FIGURE", "", "", "PIC", ".FIG"},
        {"sub/dir/name.tex", "", "sub/dir/", "name", ".tex"},
        {"A.B.C", "", "", "A.B", ".C"},
        {"DIR.X\\NAME", "", "DIR.X\\", "NAME", ""},
        {"", "", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        NameParts parts = split_name(c.path);
        EXPECT_EQ(parts.drive, c.drive);
        EXPECT_EQ(parts.directory, c.directory);
        EXPECT_EQ(parts.base, c.base);
        EXPECT_EQ(parts.extension, c.extension);
    }
}

TEST(SplitName, ShiftJisTrailByteIsNoSeparatorAndIsNotCutInHalf) {
    // 95h 5Ch is one double-byte character whose second byte is a backslash.
    const std::string hyou = "\x95\x5C";
    NameParts parts = split_name((hyou + "ABC.FIG").c_str());
    EXPECT_EQ(parts.directory, "");
    EXPECT_EQ(parts.base, hyou + "ABC");

    // Seven single bytes and a double-byte character: the cut keeps seven bytes.
    parts = split_name(("ABCDEFG" + hyou + ".FIG").c_str());
    // Seven bytes and two make nine; a cut at eight would leave the lead byte 95h alone, so the
    // whole character goes.
    EXPECT_EQ(parts.base, "ABCDEFG");
}

TEST_F(SaveFiles, FileExistsFindsOrdinaryFilesOnly) {
    write_all("SAMPLE.FIG", "x");
    fs::create_directory("FOLDER.FIG");
    EXPECT_TRUE(file_exists("SAMPLE.FIG"));
    EXPECT_FALSE(file_exists("FOLDER.FIG"));
    EXPECT_FALSE(file_exists("MISSING.FIG"));
    EXPECT_FALSE(file_exists(""));
}

TEST_F(SaveFiles, FileExistsMatchesWildcardsAsADirectorySearch) {
    write_all("SAMPLE.FIG", "x");
    write_all("NOEXT", "x");
    fs::create_directory("DIRONLY.TEX");
    struct Case {
        const char* pattern;
        bool found;
    } cases[] = {
        {"*.FIG", true},     {"S?MPLE.FIG", true}, {"SAMPLE.*", true},  {"*.*", true},
        {"*.fig", true},     {"SAMPL?.F?G", true}, {"SAMPLE?.FIG", true},  // '?' also stands for nothing
        {"*.TEX", false},    {"X*.FIG", false},    {"*", true},         {"N*", true},
        {"SAM*.PCK", false}, {"????.FIG", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(file_exists(c.pattern), c.found);
    }
    // A bare '*' matches names without an extension only.
    fs::remove("NOEXT");
    EXPECT_FALSE(file_exists("*"));
}

TEST_F(SaveFiles, CopyFileKeepsContentAndModificationTime) {
    std::string content;
    // 2500 lines of 22 bytes make 55000, so the resize below cuts the text and does not pad it
    // with zero bytes.
    for (int i = 0; i < 2500; ++i) content += "\\special{pa 123 456}%\n";  // several blocks
    content.resize(20000);  // exactly two full blocks: the last read returns nothing
    write_all("source", content);
    auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(50);
    fs::last_write_time("source", old_time);

    ASSERT_EQ(copy_file("source", "target"), 0);
    EXPECT_EQ(read_all("target"), content);
    // Compared with the source as stored, since the file system may round old_time.
    EXPECT_EQ(fs::last_write_time("target"), fs::last_write_time("source"));

    write_all("small", "abc");
    ASSERT_EQ(copy_file("small", "target"), 0);
    EXPECT_EQ(read_all("target"), "abc");  // truncated, not overlaid
}

TEST_F(SaveFiles, CopyFileReportsWhichSideFailed) {
    write_all("source", "abc");
    // 2 stands for the source, 3 for the target. A missing source has to be noticed before the
    // target is created.
    EXPECT_EQ(copy_file("missing", "target"), 2);
    EXPECT_FALSE(fs::exists("target"));
    EXPECT_EQ(copy_file("source", "no/such/dir/target"), 3);
    fs::create_directory("adir");
    EXPECT_EQ(copy_file("source", "adir"), 3);
}

constexpr const char* HEADER = PICTURE_HEADER;

TEST_F(SaveFiles, SavedPictureIsWorkFilePendingSlotsAndEnd) {
    const std::string flushed = "\\special{pa 0 0}%\n\\special{pa 400 0}%\n\\special{fp}%\n";
    work_dir::make_work_file(flushed);
    const char* slots[] = {"\\special{pa 0 0}%\n", "\\special{pa 0 -200}%\n",
                           "\\special{da 0.05}%\n", "\\special{pn 20}\n\\special{pa 1 2}%\n",
                           "\\special{fp}%\n"};
    for (int i = 0; i < 5; ++i) std::strcpy(pending_lines()[i], slots[i]);
    // Slot 5 is filled but lies past the count of 5 passed below, so it must not reach the file;
    // the count decides, not the content.
    std::strcpy(pending_lines()[5], "not pending\n");

    ASSERT_EQ(save_picture(5, "SAMPLE.FIG"), SAVE_WRITTEN);

    std::string expected = std::string(HEADER) + flushed;
    for (const char* s : slots) expected += s;
    expected += "\\end{picture}\n";
    EXPECT_EQ(read_all("SAMPLE.FIG"), expected);
    // The work file and the slots stay as they were, so editing goes on.
    EXPECT_EQ(read_all(WORK_FILE_NAME), std::string(HEADER) + flushed);
    EXPECT_STREQ(pending_lines()[0], slots[0]);
    // Nothing is left beside the saved file.
    EXPECT_EQ(entries(), (std::vector<std::string>{"SAMPLE.FIG", WORK_FILE_NAME}));
}

TEST_F(SaveFiles, SaveOverAnExistingFileReplacesItAndKeepsItsMode) {
    work_dir::make_work_file();
    // Longer than the new picture, so old bytes left at the end would show.
    write_all("OLD.FIG", std::string(5000, 'x'));
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
    // that drops the mode is noticed.
    fs::permissions("OLD.FIG", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(save_picture(0, "OLD.FIG"), SAVE_WRITTEN);
    EXPECT_EQ(read_all("OLD.FIG"), std::string(HEADER) + "\\end{picture}\n");
    EXPECT_EQ(fs::status("OLD.FIG").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SaveFiles, FailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    work_dir::make_work_file();
    std::strcpy(pending_lines()[0], "\\special{fp}%\n");
    const std::string old_content = "old picture\n";
    write_all("LOCKED.FIG", old_content);
    fs::permissions("LOCKED.FIG", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory("ADIR.FIG");

    // Each failed attempt uses up one answer: y tries again and asks again, n gives up.
    struct Case {
        const char* target;
        std::vector<u16> answers;  // to the retry question
    } cases[] = {
        {"LOCKED.FIG", {KEY_n}},
        {"LOCKED.FIG", {KEY_y, KEY_n}},  // the retry fails again
        {"ADIR.FIG", {KEY_n}},
        {"NODIR/X.FIG", {KEY_n}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ScriptHost host(c.answers);
        set_host(&host);
        int bells = machine().bell_count;
        EXPECT_EQ(save_picture(1, c.target), SAVE_ABANDONED);
        EXPECT_TRUE(host.all_used());
        EXPECT_EQ(machine().bell_count - bells, 3 * static_cast<int>(c.answers.size()));
        EXPECT_EQ(read_all("LOCKED.FIG"), old_content);
        EXPECT_TRUE(fs::is_directory("ADIR.FIG"));
        EXPECT_EQ(entries(), (std::vector<std::string>{"ADIR.FIG", "LOCKED.FIG", WORK_FILE_NAME}));
        // The host dies at the end of this turn, so the pointer to it is withdrawn first.
        set_host(nullptr);
    }
}

TEST_F(SaveFiles, WorkFileIsNeverTheTarget) {
    // The work file is recreated and deleted when the program ends: a picture saved under its
    // name would be lost, and its end line would sit in the middle of later saves.
    work_dir::make_work_file();
    std::strcpy(pending_lines()[0], "\\special{fp}%\n");
    fs::create_directory("sub");
    ScriptHost host({KEY_n, KEY_n});
    set_host(&host);
    EXPECT_EQ(save_picture(1, WORK_FILE_NAME), SAVE_ABANDONED);
    // Another spelling of the same file, which a plain comparison of names would not recognise.
    // The directory sub must exist for the path to resolve.
    EXPECT_EQ(save_picture(1, (std::string("sub/../") + WORK_FILE_NAME).c_str()), SAVE_ABANDONED);
    EXPECT_TRUE(host.all_used());
    EXPECT_EQ(read_all(WORK_FILE_NAME), HEADER);
    EXPECT_EQ(entries(), (std::vector<std::string>{"sub", WORK_FILE_NAME}));
}

// No work file is made here, so the source is missing from the start. The target must not be
// emptied for writing before that is known, or KEEP.FIG would lose its content.
TEST_F(SaveFiles, MissingWorkFileFailsWithoutTouchingTheTarget) {
    write_all("KEEP.FIG", "keep\n");
    ScriptHost host({KEY_n});
    set_host(&host);
    EXPECT_EQ(save_picture(0, "KEEP.FIG"), SAVE_ABANDONED);
    EXPECT_EQ(read_all("KEEP.FIG"), "keep\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"KEEP.FIG"}));
}

}  // namespace
