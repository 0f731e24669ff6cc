/*
 * Drives the file selector with scripted keys in a scratch directory and checks what it draws,
 * what it returns and where it leaves the current directory. KeyHost hands over one key at a time
 * and copies the text screen just before each, so screen(n) shows the effect of keys 0 to n-1.
 * run_selector installs that host, calls select_file and gathers its return value and both names
 * in an Outcome. The fixture resets the process state, the machine and the text screen first,
 * since these are shared by all tests. A few tests call shown_name directly.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "files/directory_listing.h"
#include "editor/sjis_text.h"
#include "files/select_file.h"
#include "pc98/machine.h"
#include "pc98/text_screen.h"
#include "screen_script.h"
#include "work_dir.h"

namespace {

namespace fs = std::filesystem;
using screen_script::cells_text;
using work_dir::write_all;

struct Key {
    u16 code;
    u8 shift = 0;
};

constexpr Key RET{0x1C0D};
constexpr Key SHIFT_RET{0x1C0D, 0x01};
constexpr Key ESC{0x001B};
constexpr Key BS{0x0E08};
constexpr Key CTRL_Q{0x1011, 0x10};
constexpr Key LEFT{0x3B00};
constexpr Key RIGHT{0x3C00};
constexpr Key UP{0x3A00};
constexpr Key DOWN{0x3D00};
constexpr Key ROLL_UP{0x3600};
constexpr Key ROLL_DOWN{0x3700};
constexpr Key SHIFT_ROLL_UP{0x3600, 0x01};

std::vector<Key> times(int n, Key key) { return std::vector<Key>(static_cast<std::size_t>(n), key); }

std::vector<Key> keys(std::initializer_list<std::vector<Key>> parts) {
    std::vector<Key> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Feeds keys with their shift states and keeps the text screen as each key was asked for.
class KeyHost : public Host {
public:
    // before_key, when given, is called with the index of the key about to be delivered, so a test
    // can change the disk while the selector is waiting.
    explicit KeyHost(std::vector<Key> keys, std::function<void(std::size_t)> before_key = nullptr)
        : keys_(std::move(keys)), before_key_(std::move(before_key)) {}
    bool wait_for_input() override {
        // Returning false tells the caller that the script has run out and no key was pushed.
        if (next_ == keys_.size()) return false;
        if (before_key_) before_key_(next_);
        // The copy is taken before the key is pushed: screen(0) is the first drawing, and the
        // result of the last key is never recorded. That is why scripts end with a key such as ESC
        // after the state they want to look at.
        screens_.push_back(machine().text);
        push_key(keys_[next_].code, keys_[next_].shift);
        ++next_;
        return true;
    }
    void bell() override {}
    // Catches a selector that returned before it had read the whole script.
    bool all_used() const { return next_ == keys_.size(); }
    const TextCells& screen(std::size_t n) const { return screens_.at(n); }
    const TextCells& last_screen() const { return screens_.back(); }

private:
    std::vector<Key> keys_;
    std::function<void(std::size_t)> before_key_;
    std::size_t next_ = 0;
    std::vector<TextCells> screens_;
};

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

// Entry e of the shown page, as written from its column.
std::string entry_text(const TextCells& cells, int e) {
    return trimmed(cells_text(cells, (e % 5) * 15 + 4, e / 5 + 3, 14));
}

// Tests the first and last of the 14 highlighted cells, which start one cell before the name.
// Indices into attr count from 0, while cells_text counts from 1: entry 6 is in the second row and
// second column, so its cells are attr[3][17] and attr[3][30], and its text starts at row 4,
// column 19.
bool highlighted(const TextCells& cells, int e) {
    return cells.attr[e / 5 + 2][(e % 5) * 15 + 2] == attr_word(38) &&
           cells.attr[e / 5 + 2][(e % 5) * 15 + 15] == attr_word(38);
}

std::string row_text(const TextCells& cells, int row, int column = 1, int count = 80) {
    return trimmed(cells_text(cells, column, row, count));
}

struct SelectFileTest : work_dir::InWorkDir {
    void SetUp() override {
        work_dir::InWorkDir::SetUp();
        // The process state is global, so a setting such as pck_mode left by another test would
        // change what the selector shows.
        process() = ProcessState{};
        reset_machine();
        txt_init();
    }
    void TearDown() override {
        process() = ProcessState{};
        work_dir::InWorkDir::TearDown();
    }
    void file(const std::string& name, const std::string& text = "x\n") { write_all(dir / name, text); }
    // The three-digit padding makes name order the same as number order, so a test can tell which
    // file stands at which entry.
    void files(int n, const char* prefix) {
        for (int i = 1; i <= n; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%03d.FIG", prefix, i);
            file(name);
        }
    }
    void folder(const std::string& name) { fs::create_directories(dir / name); }
};

struct Outcome {
    int value = 0;
    std::string result, chosen;
};

Outcome run_selector(KeyHost& host, const char* extension = "FIG") {
    set_host(&host);
    // The buffer starts with a word in it, so an empty result proves that select_file cleared it
    // and did not merely leave it alone.
    char result[SELECT_RESULT_SIZE] = "junk";
    Outcome out;
    out.value = select_file(extension, result, out.chosen);
    out.result = result;
    return out;
}

TEST_F(SelectFileTest, ThirtyOneEntriesMakeTwoPages) {
    files(29, "F");  // with <.> and <..>: 31 entries
    // Entries count from 0 and a page holds 30. Keys 0 to 28 bring the highlight to entry 29, key
    // 29 turns to the second page and key 30 comes back, so these effects appear on screens 29, 30
    // and 31.
    KeyHost host(keys({times(29, RIGHT), {RIGHT, LEFT, ESC}}));
    Outcome out = run_selector(host);
    EXPECT_EQ(out.value, 0);
    EXPECT_EQ(out.result, "");
    EXPECT_EQ(out.chosen, "");

    const TextCells& first = host.screen(0);
    EXPECT_EQ(entry_text(first, 0), "<.>");
    EXPECT_EQ(entry_text(first, 1), "<..>");
    EXPECT_EQ(entry_text(first, 2), "F001.FIG");
    EXPECT_EQ(entry_text(first, 29), "F028.FIG");
    EXPECT_TRUE(highlighted(first, 0));
    EXPECT_EQ(row_text(first, 9, 65, 12), " [Page:1/2]");  // six rows: the frame on row 9

    const TextCells& on_29 = host.screen(29);
    EXPECT_TRUE(highlighted(on_29, 29));
    EXPECT_FALSE(highlighted(on_29, 28));

    const TextCells& second = host.screen(30);
    // Entry 30 of the whole list is the first of this page: two directory entries and F001 to F028
    // come before it.
    EXPECT_EQ(entry_text(second, 0), "F029.FIG");
    EXPECT_EQ(entry_text(second, 1), "");
    EXPECT_TRUE(highlighted(second, 0));
    EXPECT_EQ(row_text(second, 9, 65, 12), " [Page:2/2]");
    EXPECT_EQ(row_text(second, 9, 5, 20), "Info:F029.FIG");

    const TextCells& back = host.screen(31);
    EXPECT_TRUE(highlighted(back, 29));
    EXPECT_EQ(row_text(back, 9, 65, 12), " [Page:1/2]");
    EXPECT_TRUE(host.all_used());
}

TEST_F(SelectFileTest, PagesFromTheTenthShowX) {
    files(301, "N");  // 303 entries: 11 pages
    // Nine ROLL UPs lead from page 1 to page 10 and the next one to page 11. Since the total is
    // above nine, it reads X from the first page on.
    KeyHost host(keys({times(9, ROLL_UP), {ROLL_UP, ROLL_UP, SHIFT_ROLL_UP, ROLL_DOWN, ESC}}));
    run_selector(host);
    EXPECT_EQ(row_text(host.screen(0), 9, 65, 12), " [Page:1/X]");
    EXPECT_EQ(row_text(host.screen(8), 9, 65, 12), " [Page:9/X]");
    EXPECT_EQ(row_text(host.screen(9), 9, 65, 12), " [Page:X/X]");
    // Page 10 starts at entry 270; less the two directory entries, that is the 269th file.
    EXPECT_EQ(entry_text(host.screen(9), 0), "N269.FIG");
    // The last page holds three entries; ROLL UP there and with SHIFT changes nothing.
    EXPECT_EQ(entry_text(host.screen(10), 2), "N301.FIG");
    EXPECT_EQ(entry_text(host.screen(12), 2), "N301.FIG");
    EXPECT_EQ(entry_text(host.screen(12), 3), "");
    EXPECT_EQ(entry_text(host.screen(13), 0), "N269.FIG");
}

// Each case runs the selector once in a directory made for it.
struct DirectoryCase {
    const char* name;
    std::function<void(SelectFileTest&)> make;
    const char* start;  // where the selector runs, below the case's directory
    std::vector<Key> keys;
    // In these cases 1 means the caller should list again, after a change of directory or
    // SHIFT+Return, and 0 means the selection is over, with a file or without one.
    int value;
    // Taken from the highlighted entry, even when BS leaves for the parent. A file loses its
    // extension; a directory keeps its brackets, except that a name of eight characters loses the
    // closing one, as in "<ABCDEFGH".
    std::string result;     // Shift JIS
    // Filled only when a file is opened; it keeps the full name, which the cut and converted
    // result could not give back.
    std::string chosen;     // as on disk
    const char* directory;  // the current directory afterwards, relative to the start
    std::function<void(const KeyHost&)> check;
};

TEST_F(SelectFileTest, DirectoriesAndNames) {
    // Names on disk are UTF-8, so they are written as u8 literals and passed on byte for byte; the
    // plain literals beside them are the Shift JIS text expected on the screen.
    auto disk = [](const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); };
    const DirectoryCase cases[] = {
        {"a subdirectory of eight characters is entered",
         [](SelectFileTest& t) { t.folder("ABCDEFGH"); }, "", {RIGHT, RIGHT, RET}, 1, "<ABCDEFGH", "",
         "ABCDEFGH",
         [](const KeyHost& h) { EXPECT_EQ(entry_text(h.screen(0), 2), "<ABCDEFGH>"); }},
        {"<.> goes to the parent like <..>", [](SelectFileTest& t) { t.folder("sub/inner"); }, "sub",
         {RET}, 1, "<.>", "", "..", nullptr},
        {"<..> goes to the parent", [](SelectFileTest& t) { t.folder("sub/inner"); }, "sub",
         {RIGHT, RET}, 1, "<..>", "", "..", nullptr},
        {"BS goes to the parent from anywhere", [](SelectFileTest& t) { t.folder("sub/inner"); }, "sub",
         {RIGHT, RIGHT, BS}, 1, "<inner>", "", "..", nullptr},
        {"an empty directory lists itself and its parent only", [](SelectFileTest&) {}, "",
         {RIGHT, RIGHT, ESC}, 0, "", "", ".",
         [](const KeyHost& h) {
             EXPECT_EQ(entry_text(h.screen(0), 1), "<..>");
             EXPECT_EQ(entry_text(h.screen(0), 2), "");
             // The second RIGHT finds no third entry and leaves the highlight on the last one.
             EXPECT_TRUE(highlighted(h.screen(2), 1));
             EXPECT_EQ(row_text(h.screen(0), 4, 65, 12), " [Page:1/1]");  // one row of entries
         }},
        {"a file is chosen with its base name", [](SelectFileTest& t) { t.file("TEST.FIG"); }, "",
         {RIGHT, RIGHT, RET}, 0, "TEST", "TEST.FIG", ".", nullptr},
        {"SHIFT+Return on a file lists again", [](SelectFileTest& t) { t.file("TEST.FIG"); }, "",
         {RIGHT, RIGHT, SHIFT_RET}, 1, "TEST", "", ".", nullptr},
        {"Ctrl+Q gives up", [](SelectFileTest& t) { t.file("TEST.FIG"); }, "", {RIGHT, RIGHT, CTRL_Q}, 0,
         "", "", ".", nullptr},
        {"the extension matches without regard to case",
         [](SelectFileTest& t) {
             // Only the first two match: "FIG" has no extension and "FIGURE" is longer than the
             // one asked for. "low.fig" also comes before "Mixed.Fig", which plain byte order
             // would reverse, so the sorting ignores case as well.
             t.file("low.fig");
             t.file("Mixed.Fig");
             t.file("other.txt");
             t.file("FIG");
             t.file("x.FIGURE");
         },
         "", {RIGHT, RIGHT, RIGHT, RET}, 0, "Mixed", "Mixed.Fig", ".",
         [](const KeyHost& h) {
             EXPECT_EQ(entry_text(h.screen(0), 2), "low.fig");
             EXPECT_EQ(entry_text(h.screen(0), 4), "");
         }},
        {"directories first, each group in name order",
         [](SelectFileTest& t) {
             t.file("b.FIG");
             t.file("A.FIG");
             t.file("c.FIG");
             t.folder("zdir");
             t.folder("Bdir");
         },
         "", {ESC}, 0, "", "", ".",
         [](const KeyHost& h) {
             const char* order[] = {"<.>", "<..>", "<Bdir>", "<zdir>", "A.FIG", "b.FIG", "c.FIG"};
             for (int e = 0; e < 7; ++e) EXPECT_EQ(entry_text(h.screen(0), e), order[e]) << e;
             // Index 3 is the first letter of a name in the first column, and each further entry
             // is 15 cells on. Entries 2 and 4 are looked at because entry 0 is highlighted and so
             // does not show its own colour.
             EXPECT_EQ(h.screen(0).attr[2][3 + 2 * 15], attr_word(5));  // a directory in cyan
             EXPECT_EQ(h.screen(0).attr[2][3 + 4 * 15], attr_word(6));  // a file in yellow
         }},
        {"a long name is shown cut and opens as itself",
         [](SelectFileTest& t) { t.file("a_very_long_name.fig"); }, "", {RIGHT, RIGHT, RET}, 0,
         "a_very_~", "a_very_long_name.fig", ".",
         [](const KeyHost& h) { EXPECT_EQ(entry_text(h.screen(0), 2), "a_very_~.fig"); }},
        {"a long directory name is entered by its own name",
         [](SelectFileTest& t) { t.folder("pictures_of_2026"); }, "", {RIGHT, RIGHT, RET}, 1,
         "<picture~", "", "pictures_of_2026",
         [](const KeyHost& h) { EXPECT_EQ(entry_text(h.screen(0), 2), "<picture~>"); }},
        {"a UTF-8 name is shown in Shift JIS",
         [disk](SelectFileTest& t) { t.file(disk(u8"あい.FIG")); }, "", {RIGHT, RIGHT, RET}, 0, "あい",
         disk(u8"あい.FIG"), ".",
         [](const KeyHost& h) { EXPECT_EQ(entry_text(h.screen(0), 2), "あい.FIG"); }},
        {"a name without a Shift JIS form is marked and still opens",
         [disk](SelectFileTest& t) { t.file(disk(u8"\U0001F600smile.fig")); }, "", {RIGHT, RIGHT, RET},
         0, "?smile~", disk(u8"\U0001F600smile.fig"), ".",
         [](const KeyHost& h) { EXPECT_EQ(entry_text(h.screen(0), 2), "?smile~.fig"); }},
        {"bytes that are no UTF-8 are marked", [](SelectFileTest& t) { t.file("\xff\xfe.FIG"); }, "",
         {RIGHT, RIGHT, RET}, 0, "??~", "\xff\xfe.FIG", ".", nullptr},
        {"hidden names, pipes and dangling links are left out",
         [](SelectFileTest& t) {
             t.file(".hidden.FIG");
             t.folder(".git");
             ASSERT_EQ(mkfifo((t.dir / "pipe.FIG").c_str(), 0644), 0);
             fs::create_symlink(t.dir / "gone.FIG", t.dir / "link.FIG");
             // The link is listed because it leads to a directory and its own name has no leading
             // dot; that its target is hidden makes no difference.
             fs::create_directory_symlink(t.dir / ".git", t.dir / "linked");
         },
         "", {ESC}, 0, "", "", ".",
         [](const KeyHost& h) {
             EXPECT_EQ(entry_text(h.screen(0), 2), "<linked>");
             EXPECT_EQ(entry_text(h.screen(0), 3), "");
         }},
    };
    // The loop points dir at a directory of its own for each case, so the original is kept here
    // and put back at the end for TearDown.
    const fs::path top = dir;
    for (const DirectoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir = top / "case";
        // The previous case may have left the process inside the directory that is now deleted, so
        // it steps out first.
        fs::current_path(top);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(*this);
        const fs::path start = dir / c.start;
        fs::current_path(start);
        reset_machine();
        txt_init();
        KeyHost host(c.keys);
        Outcome out = run_selector(host);
        EXPECT_TRUE(host.all_used());
        EXPECT_EQ(out.value, c.value);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.chosen, c.chosen);
        // Both sides are made canonical because the expected path may still contain "." or "..".
        EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(start / c.directory));
        if (c.check) c.check(host);
    }
    fs::current_path(top);
    dir = top;
}

TEST_F(SelectFileTest, ShownNames) {
    auto disk = [](const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); };
    struct Case {
        std::string disk;
        bool directory;
        const char* shown;  // Shift JIS
        bool marked;
    };
    // A base name may take 8 bytes and an extension 5, with the "~" counted in. A directory is cut
    // as a whole, dots included, to 8 bytes between its brackets. Of five double-byte characters
    // three remain: 6 bytes and the "~" make 7, while a fourth would make 9.
    const Case cases[] = {
        {"abcdefgh.fig", false, "abcdefgh.fig", false},
        {"abcdefghi.fig", false, "abcdefg~.fig", true},
        {"short.figures", false, "short.figu~", true},
        {"a.b.fig", false, "a.b.fig", false},
        {"noext", false, "noext", false},
        {"dir.with.dots", true, "<dir.wit~>", true},
        {"..", true, "<..>", false},
        // Five double-byte characters: cut between two of them, never inside one.
        {disk(u8"あいうえお.fig"), false, "あいう~.fig", true},
        // A wave dash turns into the full-width tilde and would not come back as itself.
        {disk(u8"\u301C.fig"), false, "～~.fig", true},
        {disk(u8"\uFF5E.fig"), false, "～.fig", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disk);
        // Starts as the opposite of the expected answer, so the check fails if shown_name does not
        // set it.
        bool marked = !c.marked;
        EXPECT_EQ(shown_name(c.disk, c.directory, &marked), c.shown);
        EXPECT_EQ(marked, c.marked);
    }
}

TEST_F(SelectFileTest, InfoLineInLocalTime) {
    const char* saved_tz = std::getenv("TZ");
    // Copied before setenv, which may overwrite the string getenv points to; a null pointer is
    // remembered apart, because an unset TZ must be unset again and not left empty.
    const std::string old_tz = saved_tz ? saved_tz : "";
    // In this notation the sign is reversed: "JST-9" is nine hours ahead of UTC. tzset makes the C
    // library read the new value, and is needed again after the old one is restored.
    setenv("TZ", "JST-9", 1);
    tzset();
    file("DATED.FIG", std::string(1234, 'x'));
    // 2026-01-02 03:04:05 UTC is 12:04:05 in Tokyo.
    const timespec when[2] = {{1767323045, 0}, {1767323045, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "DATED.FIG", when, 0), 0);
    KeyHost host({RIGHT, RIGHT, ESC});
    run_selector(host);
    if (saved_tz)
        setenv("TZ", old_tz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(row_text(host.screen(2), 4, 4, 50), " Info:DATED.FIG      26/01/02  12:04:05      1234");
    EXPECT_EQ(row_text(host.screen(0), 1), " 画像ﾌｧｲﾙを選択して下さい");
    EXPECT_EQ(host.screen(0).attr[0][78], attr_word(5));  // the header is padded to 79 cells
}

TEST_F(SelectFileTest, FilePreviewShowsTheFirstEightLines) {
    std::string text;
    for (int i = 1; i <= 10; ++i) text += "line " + std::to_string(i) + "\n";
    file("LINES.FIG", text);
    ASSERT_EQ(chmod((dir / "LINES.FIG").c_str(), 0444), 0);  // a read-only picture is shown too
    struct Case {
        int pck_mode;
        const char* row_6;
        const char* row_13;
        const char* row_14;
    };
    const Case cases[] = {{0, "line 1", "line 8", ""}, {1, "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pck_mode);
        process().pck_mode = static_cast<i16>(c.pck_mode);
        // Clears the screen between the cases, otherwise the text of the first run could still
        // stand in the rows expected to be empty.
        reset_machine();
        txt_init();
        KeyHost host({RIGHT, RIGHT, ESC});
        run_selector(host);
        // One row of entries: the preview window starts on row 5.
        EXPECT_EQ(row_text(host.screen(2), 6), c.row_6);
        EXPECT_EQ(row_text(host.screen(2), 13), c.row_13);
        EXPECT_EQ(row_text(host.screen(2), 14), c.row_14);
    }
}

TEST_F(SelectFileTest, PreviewCutInsideADoubleByteCharacterLeavesNoHalf) {
    // The eighth read ends on the first byte of "あ".
    file("HALF.FIG", std::string(7, '\n') + std::string(78, 'a') + "あ\n");
    // The seven empty lines take one read each. The eighth gets 78 letters and half a character,
    // 79 bytes, and the half must not reach the screen. LEFT then moves to <..>, whose title has
    // to replace the letters on the same row.
    KeyHost host({RIGHT, RIGHT, LEFT, ESC});
    run_selector(host);
    EXPECT_EQ(row_text(host.screen(2), 13), std::string(78, 'a'));
    EXPECT_EQ(row_text(host.screen(3), 13, 28), "<< 親 ディレクトリ >>");
}

TEST_F(SelectFileTest, DirectoryPreviewListsItsEntriesWithoutMovingThere) {
    folder("sub/deeper");
    file("sub/A.FIG");
    file("sub/B.TXT");
    // Entry 2 is <sub>, so its preview is on screen 2; the two LEFTs pass <..> and end on <.>,
    // whose titles are on screens 3 and 4.
    KeyHost host({RIGHT, RIGHT, LEFT, LEFT, ESC});
    const fs::path start = fs::current_path();
    run_selector(host);
    EXPECT_EQ(fs::current_path(), start);
    // Fields of 20 columns, four to a row.
    EXPECT_EQ(row_text(host.screen(2), 13), std::string("   <.>") + std::string(14, ' ') + "   <..>" +
                                                std::string(13, ' ') + "   <deeper>" +
                                                std::string(9, ' ') + "   A.FIG");
    EXPECT_EQ(host.screen(2).attr[12][3], attr_word(5));
    // The fourth field starts at 3 * 20 = 60 and its name three cells later, at index 63; the file
    // there is yellow and the directory at index 3 cyan.
    EXPECT_EQ(host.screen(2).attr[12][63], attr_word(6));
    EXPECT_EQ(row_text(host.screen(3), 13, 28), "<< 親 ディレクトリ >>");
    EXPECT_EQ(row_text(host.screen(4), 13, 28), "<<このディレクトリ >>");
}

TEST_F(SelectFileTest, MovesStayOnThePage) {
    files(8, "M");  // ten entries: two rows
    KeyHost host({UP, LEFT, DOWN, DOWN, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, UP, ESC});
    run_selector(host);
    // One value per screen, so each is the position before the key of the same index. UP and LEFT
    // do nothing on entry 0, the second DOWN has no row below 5, the fifth RIGHT stops at 9, and
    // UP from 9 gives 9 - 5 = 4.
    const int expected[] = {0, 0, 0, 5, 5, 6, 7, 8, 9, 9, 4};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        for (int e = 0; e < 10; ++e) {
            EXPECT_EQ(highlighted(host.screen(i), e), e == expected[i]) << e;
        }
    }
}

// A directory with nothing to list (here: removed while it is the current one) shows an empty
// list; Return and the arrows do nothing there.
TEST_F(SelectFileTest, NothingToListHighlightsNothing) {
    folder("gone");
    fs::current_path(dir / "gone");
    fs::remove(dir / "gone");
    KeyHost host({RIGHT, DOWN, RET, ESC});
    Outcome out = run_selector(host);
    // Goes back to an existing directory before the checks, so a failure does not leave the
    // process in a removed one.
    fs::current_path(dir);
    EXPECT_TRUE(host.all_used());
    EXPECT_EQ(out.value, 0);
    EXPECT_EQ(out.result, "");
    EXPECT_EQ(out.chosen, "");
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(highlighted(host.screen(i), 0)) << i;
        EXPECT_EQ(row_text(host.screen(i), 4, 4, 20).find("Info"), std::string::npos) << i;
    }
}

TEST_F(SelectFileTest, ALongDirectoryTitleKeepsItsEnd) {
    // The path ends in 30 + 5 bytes of tail after a slash, 36 in all, so the 63 bytes kept also
    // include 27 of the 40 letters "a".
    const std::string deep = std::string(40, 'a') + "/" + std::string(30, 'b') + "/last";
    folder(deep);
    fs::current_path(dir / deep);
    KeyHost host({ESC});
    run_selector(host);
    fs::current_path(dir);
    const std::string title = row_text(host.screen(0), 2);
    // " ~" + the last 63 bytes of the path + " " between the frame's lines.
    const std::string tail = (std::string(30, 'b') + "/last");
    EXPECT_NE(title.find(" ~"), std::string::npos) << title;
    EXPECT_NE(title.find(tail + " "), std::string::npos) << title;
    const std::size_t from = title.find(" ~") + 2;
    // Counts from just after the "~" to the next space. This works because the directories made
    // here have no spaces in their names.
    EXPECT_EQ(title.find(' ', from) - from, 63u) << title;
}

TEST_F(SelectFileTest, DirectoryPreviewStopsAt28Entries) {
    folder("sub");
    // Starting at 101 keeps all numbers at three digits, so the files sort in the order of their
    // numbers. With <.> and <..> there are 32 entries, four more than the preview holds.
    for (int i = 1; i <= 30; ++i) file("sub/P" + std::to_string(100 + i) + ".FIG");
    KeyHost host({RIGHT, RIGHT, ESC});
    run_selector(host);
    // Rows 13 to 19 hold four entries each: <.>, <..> and P101 to P126.
    EXPECT_NE(row_text(host.screen(2), 19).find("P126.FIG"), std::string::npos);
    for (int row = 13; row <= 19; ++row)
        EXPECT_EQ(row_text(host.screen(2), row).find("P127"), std::string::npos) << row;
}

// Whatever bytes a name holds, its shown form fits the highlight and ends between characters.
TEST_F(SelectFileTest, ShownNamesOfRandomBytesFitTheirField) {
    // With a fixed seed the generator gives the same names on every run, so a failure can be
    // repeated; the trace shows the name concerned.
    std::mt19937 rng(7);
    const char pieces[][5] = {"a", ".", "~", "\xe3\x81\x82", "\xef\xbd\xb1", "\xff", "\xe3\x81", "\xf0\x9f\x98\x80",
                              "\xe8\xa1\xa8", "\x80"};
    for (int n = 0; n < 2000; ++n) {
        std::string name;
        const int length = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < length; ++i) name += pieces[rng() % std::size(pieces)];
        for (bool directory : {false, true}) {
            SCOPED_TRACE(name);
            const std::string shown = shown_name(name, directory);
            // A directory may use 8 bytes and two brackets, 10 in all; a file 8, a dot and 5,
            // which is the 14 cells of the highlight.
            EXPECT_LE(shown.size(), directory ? 10u : 14u);
            // The boundary found at the full length is that length itself only if the last
            // character is complete.
            EXPECT_EQ(sjis_char_boundary(shown.c_str(), shown.size()), shown.size());
        }
    }
}

// A directory that went away after the listing cannot be entered: the same one is listed again.
TEST_F(SelectFileTest, ADirectoryThatCannotBeEnteredIsListedAgain) {
    folder("vanishing");
    KeyHost host({RIGHT, RIGHT, RET}, [this](std::size_t n) {
        // Key 2 is the Return. The directory is already listed and highlighted by then, and
        // disappears just before the key that would enter it.
        if (n == 2) fs::remove(dir / "vanishing");
    });
    Outcome out = run_selector(host);
    EXPECT_TRUE(host.all_used());
    EXPECT_EQ(out.value, 1);
    EXPECT_EQ(out.chosen, "");
    EXPECT_EQ(fs::current_path(), dir);
}

}  // namespace
