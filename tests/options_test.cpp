/*
 * Checks how command line arguments become program settings, and the substring helpers on their
 * own. The option tests put a program name before a row's arguments, parse them into a fresh state
 * object and compare its fields with the row. General flags go through read_options, while names
 * and the percentage of a batch run go through read_batch_options, which can refuse and then
 * explains itself in an error text. Most of the rows sit on edges: repeated options, values at
 * their greatest length and text that nearly matches.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/options.h"
#include "frame/string_routines.h"

namespace {

// The arguments come without the program name; the other fields are the state expected after
// parsing, so a row with no arguments states the defaults.
struct OptionCase {
    std::vector<const char*> args;
    int run_mode;
    int wide_screen;
    int pck_mode;
    const char* picture_ext;
};

TEST(Options, PassesSetTheProcessFlags) {
    // A flag may match at the end of an argument too, as "ABC-W" does. The extension is the last
    // three characters of the whole argument: "-p=JPEG" gives "PEG", and "-p=" gives itself.
    const OptionCase cases[] = {
        {{}, RUN_EDITOR, 0, 0, "FIG"},
        {{"-w", "-PCK"}, RUN_EDITOR, 1, 1, "FIG"},
        {{"ABC-W"}, RUN_EDITOR, 1, 0, "FIG"},
        {{"-W-x"}, RUN_EDITOR, 0, 0, "FIG"},  // ends in "-x" and begins with "-W"
        {{"-?"}, RUN_USAGE, 0, 0, "FIG"},
        {{"-?", "-X50"}, RUN_BATCH, 0, 0, "FIG"},
        {{"-X50", "-?"}, RUN_BATCH, 0, 0, "FIG"},  // the pass order decides, not the argument order
        {{"-P=PIC"}, RUN_EDITOR, 0, 0, "PIC"},
        {{"-p=PICTURE"}, RUN_EDITOR, 0, 0, "URE"},
        {{"-p=JPEG"}, RUN_EDITOR, 0, 0, "PEG"},
        {{"-p="}, RUN_EDITOR, 0, 0, "-p="},
        {{"-p=a", "-p=TIF"}, RUN_EDITOR, 0, 0, "TIF"},  // last match wins
        {{"-pckx"}, RUN_EDITOR, 0, 1, "FIG"},
        {{"-pc"}, RUN_EDITOR, 0, 0, "FIG"},
        {{"pck", "X", "?", "-"}, RUN_EDITOR, 0, 0, "FIG"},  // nothing matches: ignored
        {{"-ｗ"}, RUN_EDITOR, 0, 0, "FIG"},  // only ASCII letters are folded
    };
    for (const OptionCase& c : cases) {
        // A new state for each row, since flags set by one row would otherwise carry over into the
        // next.
        ProcessState state;
        std::vector<const char*> argv{"veldor"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        read_options(static_cast<int>(argv.size()), argv.data(), state);
        std::string where = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(state.run_mode, c.run_mode) << where;
        EXPECT_EQ(state.wide_screen, c.wide_screen) << where;
        EXPECT_EQ(state.pck_mode, c.pck_mode) << where;
        EXPECT_STREQ(state.picture_ext, c.picture_ext) << where;
    }
}

TEST(Options, ProgramNameIsNotAnOption) {
    const char* argv[] = {"my-w", "-X"};
    ProcessState state;
    // The count of 1 covers the name alone. "my-w" ends like a valid option and "-X" lies past the
    // count, so reading either would change a field checked below.
    read_options(1, argv, state);
    EXPECT_EQ(state.wide_screen, 0);
    EXPECT_EQ(state.run_mode, RUN_EDITOR);
}

struct BatchCase {
    std::vector<const char*> args;
    const char* input;
    const char* output;
    int scale;
};

TEST(Options, BatchPassesTakeNamesAndScale) {
    // A name begins after three characters and the percentage after two, so "-X-50" is minus 50. A
    // repeated option takes its last value.
    const BatchCase cases[] = {
        {{"-x0", "-i=A.FIG", "-o=B.FIG"}, "A.FIG", "B.FIG", 0},
        {{"-I=TEST.FIG", "-O=SMP.FIG", "-X120"}, "TEST.FIG", "SMP.FIG", 120},
        {{"-X-50"}, "", "", -50},
        {{"-X+50"}, "", "", 50},
        {{"-X50", "-X75"}, "", "", 75},
        {{"-I=A", "-I=B", "-X1"}, "B", "", 1},
        {{"-I", "-O=", "-X1"}, "", "", 1},  // shorter than its three skipped characters
        {{"-IXA.FIG", "-X1"}, "A.FIG", "", 1},  // any third character is skipped
        {{"-I=1234567890123456789", "-X1"}, "1234567890123456789", "", 1},  // 19 fit
    };
    for (const BatchCase& c : cases) {
        std::vector<const char*> argv{"veldor"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        BatchParams params;
        std::string error;
        bool ok = read_batch_options(static_cast<int>(argv.size()), argv.data(), params, error);
        std::string where = c.args[0];
        // A refused row ends the test here, as the fields compared below are meaningful only after
        // success.
        ASSERT_TRUE(ok) << where << ": " << error;
        EXPECT_STREQ(params.input_name, c.input) << where;
        EXPECT_STREQ(params.output_name, c.output) << where;
        EXPECT_EQ(params.scale, c.scale) << where;
    }
}

TEST(Options, ValuesLongerThanTheirFieldsAreRefused) {
    // Twenty characters are one too many for a name, and 40000 is above 32767, the top of a signed
    // 16-bit number. An overlong name is refused even when a shorter one follows it.
    const std::vector<const char*> cases[] = {
        {"-X100", "-I=12345678901234567890"},
        {"-X100", "-O=12345678901234567890"},
        {"-X1234567890"},
        {"-X40000"},
        {"-X123456789"},  // nine characters fit, the 16-bit percentage does not
        {"-X100", "-I=12345678901234567890", "-I=SHORT.FIG"},  // an earlier long one too
        {"-X"},  // a percentage that is not a whole number
        {"-Xabc"},
        {"-X12abc"},
        {"-X-"},
        {"-X1.5"},
        {"-X 50"},
        {"-X50", "-X"},  // the last one wins, and it is none
    };
    for (const auto& args : cases) {
        std::vector<const char*> argv{"veldor"};
        argv.insert(argv.end(), args.begin(), args.end());
        BatchParams params;
        std::string error;
        EXPECT_FALSE(read_batch_options(static_cast<int>(argv.size()), argv.data(), params, error))
            << args.back();
        // A refusal must come with a message, so the caller has something to show.
        EXPECT_FALSE(error.empty());
    }
}

TEST(StringRoutines, GuardsLeaveTheResultEmpty) {
    struct Case {
        const char* src;
        int start;  // 0: left_chars / right_chars
        int n;
        const char* left;
        const char* right;
        const char* mid;
    };
    // Positions count from 1: start 4 with n 2 takes "DE" from "ABCDE". A request that does not
    // fit gives an empty result, not a shortened one, so four characters of "ABC" give "".
    const Case cases[] = {
        {"ABCDE", 1, 2, "AB", "DE", "AB"},
        {"ABCDE", 4, 2, "AB", "DE", "DE"},
        {"ABCDE", 5, 5, "ABCDE", "ABCDE", ""},  // start + n - 1 past the end
        {"ABCDE", 3, 1, "A", "E", "C"},
        {"ABCDE", 0, 1, "A", "E", ""},   // start below 1
        {"ABCDE", 6, 1, "A", "E", ""},   // start past the end
        {"ABCDE", 1, 0, "", "", ""},
        {"ABCDE", 1, -1, "", "", ""},
        {"ABC", 1, 4, "", "", ""},
        {"", 1, 1, "", "", ""},
        {nullptr, 1, 1, "", "", ""},
    };
    for (const Case& c : cases) {
        char dst[16];
        // A std::string must not be built from a null pointer, so the null row gets a label of its
        // own.
        std::string where = c.src ? c.src : "(null)";
        where += " " + std::to_string(c.start) + " " + std::to_string(c.n);
        // The old content is put back before each call, so an expected empty result passes only if
        // the routine really cleared the buffer.
        std::strcpy(dst, "junk");
        left_chars(dst, c.src, c.n);
        EXPECT_STREQ(dst, c.left) << where;
        std::strcpy(dst, "junk");
        right_chars(dst, c.src, c.n);
        EXPECT_STREQ(dst, c.right) << where;
        std::strcpy(dst, "junk");
        mid_chars(dst, c.src, c.start, c.n);
        EXPECT_STREQ(dst, c.mid) << where;
    }
}

}  // namespace
