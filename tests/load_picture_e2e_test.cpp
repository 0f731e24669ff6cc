// f.2 through the built program: the extension, the selector over directories made here, and
// what a later save and the end of the run leave on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "picture/picture_header.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using program_run::Session;
using program_run::utf8;

const std::string HEADER = PICTURE_HEADER;
const std::string END = PICTURE_END;

// Lines drawn with "L RIGHT RET RET" one after the other from the start position.
std::string lines_right(int n) {
    // Coordinates run 200 units per line at a fixed height of 170, and each line begins where the
    // last one ended: n = 2 gives 170 to 370, then 370 to 570. With n = 0 the text is empty, so
    // header and end alone remain.
    std::string text;
    for (int i = 0; i < n; ++i) {
        const int x = 170 + 200 * i;
        text += "\\special{pa " + std::to_string(x) + " 170}%\n\\special{pa " + std::to_string(x + 200) +
                " 170}%\n\\special{fp}%\n";
    }
    return text;
}

std::string repeat(int n, const std::string& keys) {
    std::string out;
    // The space after each key ends it, so the result can be joined directly to the keys that
    // follow.
    for (int i = 0; i < n; ++i) out += keys + " ";
    return out;
}

void write_file(const fs::path& path, const std::string& text) {
    // The stream is a temporary and closes at the end of the statement, so the content is on disk
    // before the program starts. A failed write is not reported here.
    std::ofstream(path, std::ios::binary) << text;
}

bool contains(const std::vector<std::string>& rows, const std::string& text) {
    // The text has to lie within one row; a text broken over two screen rows is not found.
    for (const std::string& row : rows)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

// Every work file below the directory.
std::vector<std::string> work_files(const fs::path& top) {
    std::vector<std::string> found;
    // The walk goes into subdirectories because the selector can change the current directory.
    // Paths are given relative to the top, so a failure can show where a file was left.
    for (const auto& e : fs::recursive_directory_iterator(top))
        if (e.path().filename() == "veldor.$$$") found.push_back(fs::relative(e.path(), top).string());
    return found;
}

// One selector scenario: `make` fills the directory before the program starts, and `check` runs
// after it has ended, on the rows of the dump and the files left.
struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string keys;  // after F2; "@text DUMP" writes the dump that `check` reads
    std::function<void(const Session&, const std::vector<std::string>&)> check;
};

TEST(LoadPictureEndToEnd, SelectorOverDirectories) {
    const Case cases[] = {
        {"31 entries page on the right arrow",
         [](const fs::path& d) {
             // F101 to F129 are 29 files, which with "<.>" and "<..>" make 31 entries. Thirty
             // steps right from the first entry reach the 31st, F129.FIG, which opens page 2.
             for (int i = 1; i <= 29; ++i) write_file(d / ("F" + std::to_string(100 + i) + ".FIG"), "x\n");
         },
         repeat(30, "RIGHT") + "\n@text DUMP\nESC F10",
         [](const Session&, const std::vector<std::string>& rows) {
             EXPECT_TRUE(contains(rows, "[Page:2/2]"));
             EXPECT_TRUE(contains(rows, "Info:F129.FIG"));
         }},
        {"more than 300 entries reach page X",
         [](const fs::path& d) {
             // N1001 to N1301 plus the two directory entries make 303. Nine pages of 30 pass 270
             // entries, so the tenth page begins with entry 271, which is file 269, N1269.FIG.
             // From there on the page number is shown as X, for the current page as for the total.
             for (int i = 1; i <= 301; ++i) write_file(d / ("N" + std::to_string(1000 + i) + ".FIG"), "");
         },
         repeat(9, "ROLLUP") + "\n@text DUMP\nESC F10",
         [](const Session&, const std::vector<std::string>& rows) {
             EXPECT_TRUE(contains(rows, "[Page:X/X]"));
             EXPECT_TRUE(contains(rows, "N1269.FI"));
         }},
        {"a chosen file's name is offered by the next save",
         [](const fs::path& d) {
             // The extension on disk is in lower case, yet the file is listed under FIG and the
             // save dialog offers the name in capitals. RIGHT RIGHT steps over "<.>" and "<..>" to
             // the first real entry, here and in the other scripts.
             write_file(d / "PIC.fig", HEADER + END);
             chmod((d / "PIC.fig").c_str(), 0444);
         },
         "RIGHT RIGHT RET F1\n@text DUMP\nESC F10 y",
         [](const Session&, const std::vector<std::string>& rows) {
             EXPECT_TRUE(contains(rows, "PIC.FIG"));
         }},
        {"a UTF-8 name is chosen and saved over under its own name",
         [](const fs::path& d) { write_file(d / utf8(u8"あい.FIG"), "old\n"); },
         // The second RET reads on past the missing header.
         "RIGHT RIGHT RET RET F1 RET\n@text DUMP\ny F10",
         [](const Session& s, const std::vector<std::string>& rows) {
             // The dump is taken while the overwrite question stands; the y after it answers the
             // question, and the old text must then be gone from the file.
             EXPECT_TRUE(contains(rows, utf8(u8"すでに存在します")));
             EXPECT_EQ(s.file(utf8(u8"あい.FIG")), HEADER + END);
         }},
        {"an empty directory: ESC leaves it",
         [](const fs::path& d) { fs::create_directory(d / "empty"); },
         "RIGHT RIGHT RET\n@text DUMP\nESC F10",
         [](const Session&, const std::vector<std::string>& rows) {
             EXPECT_TRUE(contains(rows, "<.>"));
             EXPECT_TRUE(contains(rows, "<..>"));
             // "<empty>" is an entry of the parent directory, so its absence shows that the list
             // was read anew after entering.
             EXPECT_FALSE(contains(rows, "<empty>"));
             EXPECT_TRUE(contains(rows, "/empty "));  // the title
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s("load");
        // Stops the whole test, because with an empty path the files below would be created
        // relative to the test's own current directory.
        ASSERT_FALSE(s.dir().empty());
        c.make(s.dir());
        const std::string dump = (s.dir() / "dump.txt").string();
        std::string keys = c.keys;
        // Each case must contain DUMP: without it find gives npos and replace throws. The session
        // directory is put in front because the selector may stand in another directory when the
        // dump is written.
        keys.replace(keys.find("DUMP"), 4, dump);
        // F2 asks for the extension first and RET takes it as it stands, so the keys of a case
        // begin inside the selector.
        int status = s.run("F2 RET " + keys);
        // The exit code below has a meaning only if the process ended by itself and not by a
        // signal.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << s.file("stderr.txt").value_or("");
        c.check(s, s.rows("dump.txt"));
        EXPECT_TRUE(work_files(s.dir()).empty());
    }
}

// Unlike the selector cases, the script here is complete, with its own F2, since what happens
// before the selector is the subject.
struct KeyCase {
    const char* name;
    std::string script;  // "DUMP" and "PLANE" stand for the dump files
    std::function<void(const Session&)> check;
};

TEST(LoadPictureEndToEnd, TheLoadKey) {
    const KeyCase cases[] = {
        {"declining the question keeps the drawing", "l RIGHT RET RET F2\n@text DUMP\nn F1 \"PIC\" RET F10",
         [](const Session& s) {
             EXPECT_TRUE(contains(s.rows("dump.txt"), utf8(u8"作成中のﾃﾞｰﾀが失われますがよろしいですか。")));
             // The line drawn before F2 must still be in the file, which shows that n left both
             // the picture and its work data alone.
             EXPECT_EQ(s.file("PIC.FIG"), HEADER + lines_right(1) + END);
         }},
        {"agreeing clears picture and work file", "l RIGHT RET RET F2 y\n@text DUMP\nESC\n@plane 1 PLANE\nF1 \"PIC\" RET F10",
         [](const Session& s) {
             EXPECT_TRUE(contains(s.rows("dump.txt"), utf8(u8"画像ﾌｧｲﾙの拡張子")));
             program_run::Plane plane = program_run::load_plane(s.dir() / "plane.png");
             // Inside a lambda this leaves the lambda alone; the loop goes on to the work file
             // check and the next case.
             ASSERT_TRUE(plane.loaded());
             // The line ran from dot (55, 70) to (75, 70), at ten units a dot, so (65, 70) is its
             // middle and a good probe for whether it is still drawn.
             EXPECT_FALSE(plane.dot(65, 70));
             EXPECT_EQ(s.file("PIC.FIG"), HEADER + END);
         }},
        {"ESC at the extension keeps it for saving", "F2 BS BS BS ESC F1 \"A\" RET F10",
         [](const Session& s) { EXPECT_TRUE(s.has("A.FIG")); }},
        {"an edited extension lists its files and stays for saving",
         "F2 BS BS BS \"pic\" RET\n@text DUMP\nESC F1 \"A\" RET F10",
         [](const Session& s) {
             // Typing "pic" finds OLD.PIC, so the listing ignores case, while the later save uses
             // the extension exactly as typed.
             EXPECT_TRUE(contains(s.rows("dump.txt"), "OLD.PIC"));
             EXPECT_FALSE(contains(s.rows("dump.txt"), "OLD.FIG"));
             EXPECT_TRUE(s.has("A.pic"));
         }},
        {"a PCK load asks no extension and leaves it to pictures",
         "S-M l RIGHT RET RET F2 y\n@text DUMP\nESC\n@plane 1 PLANE\nS-M F1 \"PIC\" RET F10",
         [](const Session& s) {
             EXPECT_TRUE(contains(s.rows("dump.txt"), utf8(u8" 画像ﾌｧｲﾙを選択して下さい")));
             EXPECT_FALSE(contains(s.rows("dump.txt"), utf8(u8"画像ﾌｧｲﾙの拡張子")));
             program_run::Plane plane = program_run::load_plane(s.dir() / "plane.png");
             ASSERT_TRUE(plane.loaded());
             EXPECT_TRUE(plane.dot(65, 70));  // the drawing stays on the screen
             // S-M is pressed again before the save, so the name shows whether the load in between
             // changed the picture extension.
             EXPECT_TRUE(s.has("PIC.FIG"));
             EXPECT_FALSE(s.has("PIC.PCK"));
         }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session s("loadkey");
        ASSERT_FALSE(s.dir().empty());
        // Both files exist in each session, so that the extension in force decides which of them
        // the selector lists.
        write_file(s.dir() / "OLD.PIC", HEADER + END);
        write_file(s.dir() / "OLD.FIG", HEADER + END);
        std::string script = c.script;
        // A word missing from the script is passed over, and the first occurrence is replaced. The
        // search is case-sensitive, so the command @plane stays and PLANE becomes the path.
        for (auto [word, file] : {std::pair{"DUMP", "dump.txt"}, std::pair{"PLANE", "plane.png"}})
            if (std::size_t at = script.find(word); at != std::string::npos)
                script.replace(at, std::strlen(word), (s.dir() / file).string());
        int status = s.run(script);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << s.file("stderr.txt").value_or("");
        c.check(s);
        EXPECT_TRUE(work_files(s.dir()).empty());
    }
}

// Saved, cleared and chosen again: the screen shows the picture as before, and the next save
// writes the same file.
TEST(LoadPictureEndToEnd, ASavedPictureComesBackThroughTheSelector) {
    Session s("reload");
    ASSERT_FALSE(s.dir().empty());
    const std::string before = (s.dir() / "before.png").string();
    const std::string after = (s.dir() / "after.png").string();
    // Three dumps of the plane are taken: after drawing, after F9 and after loading. The middle
    // one proves that the last picture came from the file and was not simply left on the screen.
    int status = s.run("l RIGHT RET RET\n@plane 1 " + before + "\nF1 \"PIC\" RET F9 y\n@plane 1 " +
                       (s.dir() / "cleared.png").string() + "\nF2 RET RIGHT RIGHT RET\n@plane 1 " + after +
                       "\nF1 RET y F10");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << s.file("stderr.txt").value_or("");
    program_run::Plane drawn = program_run::load_plane(before);
    program_run::Plane cleared = program_run::load_plane(s.dir() / "cleared.png");
    program_run::Plane loaded = program_run::load_plane(after);
    ASSERT_TRUE(drawn.loaded() && cleared.loaded() && loaded.loaded());
    // Without these two probes the comparison below would also pass if nothing had ever been
    // drawn.
    EXPECT_TRUE(drawn.dot(65, 70));
    EXPECT_FALSE(cleared.dot(65, 70));
    EXPECT_EQ(loaded.rgb, drawn.rgb);
    // The file was overwritten by the second save, so this checks what the loaded picture writes,
    // not the first save.
    EXPECT_EQ(s.file("PIC.FIG"), HEADER + lines_right(1) + END);
}

// The selector moves the current directory; the drawing must still reach the saved file and
// no work file may stay behind, there or where the editor started.
TEST(LoadPictureEndToEnd, DrawingAfterEnteringASubdirectoryIsSavedWhole) {
    Session s("subdir");
    ASSERT_FALSE(s.dir().empty());
    fs::create_directories(s.dir() / "sub" / "deeper");
    // Into sub, into deeper, back with BS, leave the selector in sub; eleven lines flush once.
    const std::string script = "F2 RET RIGHT RIGHT RET RIGHT RIGHT RET BS ESC " +
                               repeat(11, "l RIGHT RET RET") + "F1 \"PIC\" RET F10";
    int status = s.run(script);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << s.file("stderr.txt").value_or("");
    // All eleven lines are needed here: those flushed to the work file during drawing as well as
    // those still in memory at the save. The last one runs from 2170 to 2370.
    EXPECT_EQ(s.file("sub/PIC.FIG"), HEADER + lines_right(11) + END);
    EXPECT_FALSE(s.has("PIC.FIG"));
    EXPECT_TRUE(work_files(s.dir()).empty());
}


// A picture loaded from a subdirectory goes on there: drawn on, saved over, nothing left behind.
TEST(LoadPictureEndToEnd, APictureLoadedFromASubdirectoryIsSavedThereWhole) {
    Session s("subload");
    ASSERT_FALSE(s.dir().empty());
    fs::create_directories(s.dir() / "sub");
    const std::string old_line = "\\special{pa 0 0}%\n\\special{pa 1000 0}%\n\\special{fp}%\n";
    write_file(s.dir() / "sub" / "OLD.FIG", HEADER + old_line + END);
    int status = s.run("F2 RET RIGHT RIGHT RET RIGHT RIGHT RET l RIGHT RET RET F1 RET y F10");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << s.file("stderr.txt").value_or("");
    // The loaded line keeps its place before the new one, and the new one starts at the usual
    // start position, not at the end of the loaded line.
    EXPECT_EQ(s.file("sub/OLD.FIG"), HEADER + old_line + lines_right(1) + END);
    EXPECT_FALSE(s.has("OLD.FIG"));
    EXPECT_TRUE(work_files(s.dir()).empty());
}

}  // namespace
