/*
 * Feeds key scripts to a HeadlessHost and checks the keys, text dumps, PNG files and error
 * messages that result. A test installs the host with run() and then plays the program: a read
 * with no key queued waits on the host, which carries out the directives that come next in the
 * script and hands over one key, until InputExhausted marks the end. The screen being dumped is
 * the global machine, which tests fill by hand before the wait that triggers the directive.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/headless_host.h"
#include "pc98/compose.h"
#include "pc98/keys.h"
#include "pc98/machine.h"

namespace {

namespace fs = std::filesystem;

// Gives a test its own temporary directory as the current one, because the scripts name their
// output files by relative paths. The current directory, the registered host and the machine
// belong to the whole process, so TearDown has to put them back.
struct HeadlessHostTest : ::testing::Test {
    fs::path previous;
    fs::path dir;
    std::unique_ptr<HeadlessHost> host;

    void SetUp() override {
        previous = fs::current_path();
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // afterwards holds the real path.
        std::string templ = (fs::temp_directory_path() / "veldor-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        fs::current_path(dir);
        reset_machine();
    }
    void TearDown() override {
        // Unregister first: the host object is owned by the fixture and dies with it, after this
        // method.
        set_host(nullptr);
        reset_machine();
        // Step out of the temporary directory before it is deleted. The error_code overload keeps
        // a failed cleanup from throwing.
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Parses the script and registers the result. set_host gets a bare pointer, so the member
    // keeps the object alive while keys are read.
    void run(const std::string& script) {
        std::string error;
        host = HeadlessHost::from_text(script, error);
        ASSERT_TRUE(host) << error;
        set_host(host.get());
    }

    // Parses without installing a host. A script that is accepted by mistake yields "(parsed)", so
    // the comparison with the expected message fails with readable text.
    static std::string parse_error(const std::string& script) {
        std::string error;
        auto h = HeadlessHost::from_text(script, error);
        return h ? "(parsed)" : error;
    }
};

// Binary mode keeps the line ends as they were written, so dumps can be compared byte for byte.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

struct Png {
    int width = 0, height = 0;
    std::vector<u32> pixels;  // 0x00RRGGBB
};

// Uses libpng's simplified interface: the format must be set between the two calls, since it
// decides both the buffer size and the conversion. Row stride 0 means rows packed without padding.
// Bytes 12h, 34h, 56h become the pixel 0x00123456, the form compose_frame is compared in.
bool read_png(const fs::path& path, Png& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = static_cast<u32>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
    return true;
}

// The high byte of code is the scan code and the low byte the character, 0 for keys such as the
// arrows: b is 2D62h. In the shift state S- sets 01h, G- 08h and C- 10h, and they combine, so
// C-S-RIGHT gives 11h.
struct KeyCase {
    const char* token;
    u16 code;
    u8 shift;
};

// A capital or shifted symbol brings its own shift bit, so B and S-b are the same key. With C- the
// case does not matter: C-q and C-Q both give character 11h, which is Q (51h) without its upper
// bits.
TEST_F(HeadlessHostTest, EachTokenGivesItsKeyCodeAndShiftState) {
    const KeyCase cases[] = {
        {"ESC", 0x001B, 0},       {"RET", 0x1C0D, 0},       {"TAB", 0x0F09, 0},
        {"BS", 0x0E08, 0},        {"SPC", 0x3420, 0},       {"UP", 0x3A00, 0},
        {"DOWN", 0x3D00, 0},      {"LEFT", 0x3B00, 0},      {"RIGHT", 0x3C00, 0},
        {"ROLLUP", 0x3600, 0},    {"ROLLDOWN", 0x3700, 0},  {"HOME", 0x3E00, 0},
        {"HELP", 0x3F00, 0},      {"F1", 0x6200, 0},        {"F10", 0x6B00, 0},
        {"b", 0x2D62, 0},         {"B", 0x2D42, 1},         {"S-b", 0x2D42, 1},
        {"C-Q", 0x1011, 0x10},    {"C-q", 0x1011, 0x10},    {"C-SPC", 0x3420, 0x10},
        {"S-RIGHT", 0x3C00, 1},   {"C-S-RIGHT", 0x3C00, 0x11}, {"G-l", 0x256C, 0x08},
        {"1", 0x0131, 0},         {"!", 0x0121, 1},         {"\\", 0x0D5C, 0},
        {"|", 0x0D7C, 1},         {"@", 0x1A40, 0},         {"~", 0x1A7E, 1},
        {"`", 0x0C60, 1},         {"_", 0x335F, 0},         {"C-@", 0x1A00, 0x10},
        {"-", 0x0B2D, 0},         {"S--", 0x0B3D, 1},       {"m", 0x2F6D, 0},
    };
    std::string script;
    for (const KeyCase& c : cases) script += std::string(c.token) + "\n";
    run(script);
    // The shift state belongs to the key read last, so it must be checked before the next read.
    for (const KeyCase& c : cases) {
        EXPECT_EQ(read_key(), c.code) << c.token;
        EXPECT_EQ(read_shift_state(), c.shift) << c.token;
    }
    EXPECT_THROW(read_key(), InputExhausted);
}

// The first key is read with read_key to see its scan code and shift state, the rest with
// key_wait, which returns the character byte alone. A double-width character arrives as two keys,
// 82h and then A0h. Quotes inside a comment do not start text, so RET follows directly.
TEST_F(HeadlessHostTest, QuotedTextIsTypedAsShiftJisOneKeyPerWait) {
    // The backslash of a LaTeX command stays; \" is a quote. あ is 82A0h, ｱ B1h in Shift JIS.
    run(u8s(u8"\"A\\f \\\"あｱ\" # a comment \"not typed\"\nRET"));
    EXPECT_EQ(read_key(), 0x1D41);
    EXPECT_EQ(read_shift_state(), 1);
    EXPECT_TRUE(machine().keys.empty()) << "one key per wait";
    const int rest[] = {'\\', 'f', ' ', '"', 0x82, 0xA0, 0xB1, '\r'};
    for (int c : rest) EXPECT_EQ(key_wait(), c);
    EXPECT_THROW(key_wait(), InputExhausted);
}

// A single character beyond ASCII may stand without quotes. It has no key of its own, so its two
// bytes carry the scan code SCAN_TEXT.
TEST_F(HeadlessHostTest, NonAsciiArrivesFromNoKey) {
    run(u8s(u8"漢"));  // 8ABFh
    EXPECT_EQ(read_key(), SCAN_TEXT << 8 | 0x8A);
    EXPECT_EQ(read_key(), SCAN_TEXT << 8 | 0xBF);
}

// Quoted text may not run over a line end, and the error names the line where it began. A
// directive's file name must stand on the same line, so x.png below @shot does not count.
TEST_F(HeadlessHostTest, ParseErrorsNameTheLine) {
    struct ErrorCase {
        const char* script;
        const char* message;
    };
    const ErrorCase cases[] = {
        {"RET\n  FOO", "line 2: unknown key 'FOO'"},
        {"# only a comment\n\"abc", "line 2: unterminated quoted text"},
        {"\"ab\ncd\"", "line 1: unterminated quoted text"},
        {"a\n@shot\nx.png", "line 2: @shot needs a file name"},
        {"@text", "line 1: @text needs a file name"},
        {"@plane 3 x.png", "line 1: @plane needs a plane number 0, 1 or 2"},
        {"@plane 1", "line 1: @plane needs a file name after the plane number"},
        {"\n\n@snap x.png", "line 3: unknown directive '@snap'"},
        {"S-", "line 1: unknown key 'S-'"},
        {"ab", "line 1: unknown key 'ab'"},
        {"F11", "line 1: unknown key 'F11'"},
    };
    for (const ErrorCase& c : cases) EXPECT_EQ(parse_error(c.script), c.message) << c.script;
    std::string untypable = parse_error(u8s(u8"\"😀\""));
    // rfind with position 0 can match at the start alone, which makes it a prefix test.
    EXPECT_EQ(untypable.rfind("line 1: ", 0), 0u) << untypable;
    EXPECT_NE(untypable.find("no Shift JIS form"), std::string::npos) << untypable;
}

TEST_F(HeadlessHostTest, MissingScriptFileIsReported) {
    std::string error;
    EXPECT_FALSE(HeadlessHost::from_file("no-such-script.txt", error));
    EXPECT_NE(error.find("no-such-script.txt"), std::string::npos);
}

TEST_F(HeadlessHostTest, ScriptFileErrorsCarryThePath) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is parsed.
    std::ofstream("bad.keys") << "RET\nNOPE\n";
    std::string error;
    EXPECT_FALSE(HeadlessHost::from_file("bad.keys", error));
    EXPECT_EQ(error, "bad.keys: line 2: unknown key 'NOPE'");
}

// Stores the characters without a terminator and leaves the cells behind them alone; the text has
// to fit in the row.
void put_ascii(int row, int column, const char* text) {
    for (int i = 0; text[i]; ++i)
        machine().text.code[row][column + i] = static_cast<unsigned char>(text[i]);
}

// A directive before a key runs in the wait that delivers that key, and one after it runs in the
// next wait. The blank in "after " overwrites the last letter of "before". Trailing blanks are
// dropped, but all 25 rows are written, hence 24 empty lines.
TEST_F(HeadlessHostTest, TextDirectiveRunsAtTheNextWaitWithTheScreenOfThatMoment) {
    run("@text first.txt a @text second.txt");
    put_ascii(0, 0, "before");
    EXPECT_FALSE(fs::exists("first.txt")) << "directives wait for the program";
    EXPECT_EQ(read_key(), 0x1D61);
    put_ascii(0, 0, "after ");
    EXPECT_FALSE(fs::exists("second.txt"));
    EXPECT_THROW(read_key(), InputExhausted);
    std::string blank_rows(24, '\n');
    EXPECT_EQ(read_all("first.txt"), "before\n" + blank_rows);
    EXPECT_EQ(read_all("second.txt"), "after\n" + blank_rows);
}

TEST_F(HeadlessHostTest, TextDumpDecodesEveryKindOfCell) {
    run("@text dump.txt");
    auto& code = machine().text.code;
    // Start from blanks so that the cells set below are the only ones that show.
    for (auto& row : code)
        for (u16& cell : row) cell = ' ';
    put_ascii(0, 0, "a\\b");
    // 亜 is JIS 3021h: left cell 2110h, right half 2190h (screen output) or A110h (view output).
    code[0][3] = 0x2110;
    code[0][4] = 0x2190;
    code[0][5] = 0x2110;
    code[0][6] = 0xA110;
    code[0][7] = 0xB1;  // half-width katakana
    code[1][0] = 0x98;  // ruled box corners and lines
    code[1][1] = 0x95;
    code[1][2] = 0x99;
    code[1][3] = 0xFC;  // the graphic set's own backslash
    code[2][0] = 0x96;
    code[2][1] = 0x8F;
    code[2][2] = 0x96;
    code[3][0] = 0x2190;  // a right half whose left half is gone
    code[3][1] = 'x';
    code[3][2] = 0x2110;  // a left half cut at its right
    code[3][3] = 'y';
    code[4][79] = 0x2110;  // a left half in the last column
    code[5][79] = 'z';
    EXPECT_THROW(read_key(), InputExhausted);
    // Half characters without their partner become blanks. That leaves row 4 empty once trailing
    // blanks are dropped, while row 5 keeps its 79 leading ones. The 19 line ends are rows 6 to
    // 24.
    std::string expected = u8s(u8"a\\b亜亜ｱ\n┌─┐\\\n│┼│\n x y\n\n") + std::string(79, ' ') + "z\n" +
                           std::string(19, '\n');
    EXPECT_EQ(read_all("dump.txt"), expected);
}

TEST_F(HeadlessHostTest, ShotAndPlaneWriteScreenSizedPngs) {
    run("@shot screen.png @plane 1 plane1.png @plane 0 plane0.png");
    // The leftmost dot of a byte is bit 80h, so 80h >> 3 = 10h is the dot at x 3.
    machine().gr.planes[1][2][0] = 0x10;  // dot (3, 2) on plane 1
    // The script holds no key, so this one wait runs all three directives and then finds the end.
    EXPECT_THROW(read_key(), InputExhausted);
    EXPECT_TRUE(host->failure().empty()) << host->failure();

    Png shot, p1, p0;
    ASSERT_TRUE(read_png("screen.png", shot));
    EXPECT_EQ(shot.width, SCREEN_WIDTH);
    EXPECT_EQ(shot.height, SCREEN_HEIGHT);
    std::vector<u32> composed(SCREEN_WIDTH * SCREEN_HEIGHT);
    compose_frame(composed.data());
    EXPECT_TRUE(shot.pixels == composed) << "the shot is the composed screen, channel by channel";

    ASSERT_TRUE(read_png("plane1.png", p1));
    ASSERT_TRUE(read_png("plane0.png", p0));
    ASSERT_EQ(p1.width, SCREEN_WIDTH);
    ASSERT_EQ(p1.height, SCREEN_HEIGHT);
    EXPECT_EQ(p1.pixels[2 * SCREEN_WIDTH + 3], 0xFFFFFFu);
    EXPECT_EQ(p1.pixels[2 * SCREEN_WIDTH + 2], 0u);
    EXPECT_EQ(p0.pixels[2 * SCREEN_WIDTH + 3], 0u);
}

// The message is compared up to the path, leaving room for a system reason after it. The key b
// still arrives, so a failed write does not stop the script.
TEST_F(HeadlessHostTest, FailedDirectiveIsRecordedAndTheRunGoesOn) {
    run("a\n@shot no-such-dir/x.png\nb");
    EXPECT_EQ(read_key(), 0x1D61);
    EXPECT_EQ(read_key(), 0x2D62);
    EXPECT_EQ(host->failure().rfind("line 2: cannot write no-such-dir/x.png", 0), 0u)
        << host->failure();
}

// One direct bell and two BEL characters in console output make three.
TEST_F(HeadlessHostTest, BellsAreCounted) {
    run("a");
    machine_bell();
    console_write("\a\a");
    EXPECT_EQ(host->bells(), 3);
}

}  // namespace
