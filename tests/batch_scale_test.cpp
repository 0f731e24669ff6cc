/*
 * Checks the batch scaling at two levels: single record lines through scale_line, and whole files
 * through scale_picture_file. The line tests compare the text appended to a buffer and whether the
 * line was kept. The file tests share a fixture that supplies the answer to the header question,
 * counts how often it is asked and lists the directory afterwards. Besides the result code, they
 * check what became of the output, since a refused run has to leave an existing file as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "picture/batch_scale.h"
#include "picture/work_file.h"
#include "work_dir.h"
#include "picture/picture_header.h"

namespace {

namespace fs = std::filesystem;
using work_dir::read_all;
using work_dir::write_all;

// Held as a std::string so that the tests can join records to it with +. It is four lines long,
// which the reported line number in the refusal test depends on.
const std::string HEADER = PICTURE_HEADER;

// The "[" put in first shows that scale_line appends: it must still be in front afterwards, and it
// is cut off before the comparison. Pass kept to learn whether the line was kept or dropped.
std::string scaled(const std::string& line, int percent, bool* kept = nullptr) {
    std::string out = "[";  // results are appended, never replace what is there
    bool k = scale_line(line.data(), static_cast<int>(line.size()), percent, out) == LineScaled::kept;
    if (kept) *kept = k;
    EXPECT_EQ(out[0], '[');
    return out.substr(1);
}

std::string repeat(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

TEST(ScaleLine, RulesTokensAndSeparators) {
    struct Case {
        int percent;
        std::string line;
        std::string expected;
    };
    // In the first row 1170 lies 1000 from the fixed coordinate 170, so 50% gives 170 + 500 = 670.
    // Radii are lengths and scale without that offset: 140 at 120% is 168, while the angles after
    // them stay. Runs of spaces, commas and parentheses in a rebuilt line shrink to one space,
    // which also changes the text of a put line. Results carry five significant digits, so 100170
    // comes out as 1.0017e+05.
    const Case cases[] = {
        {50, "\\special{pa 1170 2170}%\n", "\\special{pa 670 1170}%\n"},
        {120, "\\special{ar  1170 670 140 140 0 6.2832}%\n", "\\special{ar 1370 770 168 168 0 6.2832}%\n"},
        {120, "\\special{ia  1170 670 140 70 1.5708 3.1416}%\n",
         "\\special{ia 1370 770 168 84 1.5708 3.1416}%\n"},
        {50, "\\put(171,670){abc}%\n", "\\put(170.5,420){abc}%\n"},
        {200, "% Center{1170,670}\n", "% Center{2170,1170}%\n"},
        {100, "% Center{-80,70}\n", "% Center{-80,70}%\n"},
        {110, "\\special{ar  170 170 4 40 0 6.2832}%\n", "\\special{ar 170 170 4 44 0 6.2832}%\n"},
        {0, "\\special{pa 1170 2170}%\n", "\\special{pa 170 170}%\n"},
        {0, "\\special{ar  1170 670 140 70 0 6.2832}%\n", "\\special{ar 170 170 0 0 0 6.2832}%\n"},
        {100, "\\put(170,170){a,b (x)}%\n", "\\put(170,170){a b x }%\n"},
        {100, "\\put(170,170){a   b}%\n", "\\put(170,170){a b}%\n"},
        {50, "\\special{pa -30 1170}%\n", "\\special{pa -30 670}%\n"},
        {100, "\\special{pa -80 70}%\n", "\\special{pa -80 70}%\n"},
        // no line feed at the end of the input
        {50, "\\special{pa 1170 2170}%", "\\special{pa 670 1170}%\n"},
        {10000, "\\special{pa 1170 170}%\n", "\\special{pa 1.0017e+05 170}%\n"},
        // below 5: truncated toward zero, never to "-0"
        {1001, "\\special{pa 1 170}%\n", "\\special{pa -1521 170}%\n"},
        {200, "\\special{pa 84.8 200}%\n", "\\special{pa 0 230}%\n"},
        // decimal numbers only: "0x10" reads as 0
        {200, "\\special{pa 0x10 170}%\n", "\\special{pa -170 170}%\n"},
        {100, "\\special{pa 1.5e2 1E+3}%\n", "\\special{pa 150 1000}%\n"},
        {100, "\\special{pa 12e 5}%\n", "\\special{pa 12 5}%\n"},
        // numbers 5 to 20 of an arc line stay, from the 21st on they move again
        {50, "\\special{ar  170 170 10 10 " + repeat("1 ", 16) + "370 370}%\n",
         "\\special{ar 170 170 5 5 " + repeat("1 ", 16) + "270 270}%\n"},
        // a rebuilt line may be far longer than 79 characters: written in full
        {30000, "\\special{pa" + repeat(" 1", 32) + "}%\n",
         "\\special{pa" + repeat(" -50530", 32) + "}%\n"},
        {50, "\n", "\n"},
        {50, "   ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(scaled(c.line, c.percent), c.expected) << c.line;
}

// Lines without coordinates pass through byte for byte, even with odd spacing or no line feed. The
// closing \end{picture} is dropped here because the file conversion writes its own, so an input
// with or without one ends up with exactly one.
TEST(ScaleLine, CopiedAndDroppedLines) {
    const char* copied[] = {
        "\\special{sh 0.5}%\n", "\\special{sh 1}%\n",  "\\special{pn 20}%\n",
        "\\special{ip}%\n",     "\\special{fp}%\n",    "\\special{sp 0}%\n",
        "\\special{da 0.05}%\n", "\\special{da 0.1 0.05}%\n",
        "%BOX1\n", "%BOX2\n", "% PaintBox\n", "% OffPaintBox\n", "%VARNstart\n", "%VARNend\n",
        "\\special{pn 20}  ,, 7 (x)",  // copied lines are not rebuilt at all
    };
    for (const char* line : copied) {
        // Starts at the opposite of the expected value, so a flag that was never set would fail
        // the check. The loop below does the same with true.
        bool kept = false;
        EXPECT_EQ(scaled(line, 50, &kept), line);
        EXPECT_TRUE(kept);
    }
    for (const char* line : {"\\end{picture}\n", "abcdep 170\n"}) {
        bool kept = true;
        EXPECT_EQ(scaled(line, 50, &kept), "") << line;
        EXPECT_FALSE(kept) << line;
    }
}

// Tests set answer before a run and read questions and question after it. An answer of 1 goes on
// with the conversion, 0 declines it.
struct ScaleFile : work_dir::InWorkDir {
    int questions = 0;
    std::string question;
    int answer = 0;

    // The callback holds a pointer to the fixture, so it may be used only while the fixture lives;
    // run passes it straight to the conversion.
    HeaderQuestion ask() {
        return [this](const char* text) {
            ++questions;
            question = text;
            return answer;
        };
    }
    int run(const char* input, const char* output, int percent, ScaleFailure* failure = nullptr) {
        return scale_picture_file(input, output, percent, ask(), failure);
    }
    // Nothing but these is left in the directory: no temporary, no work file.
    static std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted; expected lists must be
        // in sorted order too.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// An existing output is replaced as a whole, and a good header raises no question.
TEST_F(ScaleFile, MultiRecordFile) {
    fs::copy_file(fs::path(VELDOR_TEST_DATA) / "scale_input.fig", "in.fig");
    write_all("out.fig", "old output\n");
    EXPECT_EQ(run("in.fig", "out.fig", 120), SCALE_DONE);
    EXPECT_EQ(read_all("out.fig"), read_all(fs::path(VELDOR_TEST_DATA) / "scale_120.fig"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"in.fig", "out.fig"}));
    EXPECT_EQ(questions, 0);
}

// Files saved before the header got its "%" and its exact unit length: the header is
// replaced by the current one, the records are scaled as ever.
TEST_F(ScaleFile, OldHeaderGivesWayToTheCurrentOne) {
    // The first four lines count as the header whatever they hold, so the pn line goes with them
    // and is missing from the expected output.
    write_all("in.fig",
              "%VELDOR Ver2.9\n\\unitlength 0.001in \n\\begin{picture}(50,100)\n\\special{pn 10}\n"
              "\\special{pa 1170 2170}%\n\\end{picture}\n");
    EXPECT_EQ(run("in.fig", "out.fig", 50), SCALE_DONE);
    EXPECT_EQ(read_all("out.fig"), HEADER + "\\special{pa 670 1170}%\n\\end{picture}\n");
    EXPECT_EQ(questions, 0);
}

TEST_F(ScaleFile, MissingInputLeavesTheOutputAlone) {
    write_all("out.fig", "precious\n");
    EXPECT_EQ(run("missing.fig", "out.fig", 120), SCALE_NO_INPUT);
    EXPECT_EQ(read_all("out.fig"), "precious\n");
}

TEST_F(ScaleFile, WorkFileOfARunningEditorIsNotTouched) {
    // An editor holds this directory's work file; the batch run goes beside it.
    ASSERT_EQ(create_work_file(), 2);
    // One record beyond the header makes the work file distinguishable from a freshly created one,
    // so starting it anew would show up below.
    const std::string line = "\\special{pa 0 0}%\n";
    ASSERT_TRUE(append_to_work_file(line.data(), line.size()));
    write_all("in.fig", HEADER + "\\special{pa 1170 2170}%\n");
    EXPECT_EQ(run("in.fig", "out.fig", 50), SCALE_DONE);
    EXPECT_EQ(read_all("out.fig"), HEADER + "\\special{pa 670 1170}%\n\\end{picture}\n");
    EXPECT_EQ(read_all(WORK_FILE_NAME), HEADER + line);
    EXPECT_EQ(entries(), (std::vector<std::string>{"in.fig", "out.fig", WORK_FILE_NAME}));
}

TEST_F(ScaleFile, RefusalsLeaveTheOutputAsItWas) {
    // 1e308 about the fixed point at 200% is beyond double: "inf" is no number of a picture.
    const std::string body = "\\special{pa 1170 2170}%\n\\special{pa 1e308 0}%\n";
    write_all("in.fig", HEADER + body);
    write_all("locked.fig", "precious\n");
    fs::permissions("locked.fig", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory("adir.fig");
    struct Case {
        const char* output;
        int percent;
        int result;
        long line;
    };
    const Case cases[] = {
        {"locked.fig", 50, SCALE_OUTPUT_READ_ONLY, 0},
        {"adir.fig", 50, SCALE_OUTPUT_READ_ONLY, 0},
        {"", 50, SCALE_NO_OUTPUT_NAME, 0},
        {"out.fig", 200, SCALE_NOT_A_NUMBER, 6},
    };
    write_all("out.fig", "precious\n");
    for (const Case& c : cases) {
        // Made anew for each case, so a line number left by an earlier one cannot pass for this
        // one's.
        ScaleFailure failure;
        EXPECT_EQ(run("in.fig", c.output, c.percent, &failure), c.result) << c.output;
        EXPECT_EQ(failure.line, c.line) << c.output;
    }
    EXPECT_EQ(read_all("locked.fig"), "precious\n");
    EXPECT_EQ(read_all("out.fig"), "precious\n");
    EXPECT_TRUE(fs::is_directory("adir.fig"));
    // The overflow comes after a record has already been converted, so this also shows that a run
    // stopped midway leaves no temporary behind.
    EXPECT_EQ(entries(), (std::vector<std::string>{"adir.fig", "in.fig", "locked.fig", "out.fig"}));
    // At 1% the same file converts: the number itself is finite.
    EXPECT_EQ(run("in.fig", "out.fig", 1), SCALE_DONE);
}

TEST_F(ScaleFile, HeaderQuestion) {
    struct Case {
        std::string input;
        int answer;
        int questions;
        int result;
        std::string output;  // empty: the old output stays
    };
    // Three filler lines complete the four header lines started by each case, so the path point is
    // the first record.
    const std::string body = "l2\nl3\nl4\n\\special{pa 1170 2170}%\n";
    // The question is asked when the second character of the file is not the expected one:
    // "garbage" has an "a" there, while "%V" alone is enough to go on without asking. An empty
    // file is accepted too and becomes an empty picture.
    const Case cases[] = {
        {"garbage\n" + body, 1, 1, SCALE_DONE, HEADER + "\\special{pa 670 1170}%\n\\end{picture}\n"},
        {"garbage\n" + body, 0, 1, SCALE_DECLINED, ""},
        {"\n" + body, 0, 1, SCALE_DECLINED, ""},  // no second character at all
        {"%V" + std::string("\n") + body, 0, 0, SCALE_DONE,
         HEADER + "\\special{pa 670 1170}%\n\\end{picture}\n"},
        {"", 0, 0, SCALE_DONE, HEADER + "\\end{picture}\n"},
    };
    for (const Case& c : cases) {
        write_all("in.fig", c.input);
        write_all("out.fig", "precious\n");
        // One fixture serves all cases, so the counter starts again for each.
        questions = 0;
        answer = c.answer;
        EXPECT_EQ(run("in.fig", "out.fig", 50), c.result) << c.input;
        EXPECT_EQ(questions, c.questions) << c.input;
        EXPECT_EQ(read_all("out.fig"), c.output.empty() ? "precious\n" : c.output) << c.input;
    }
    // The last two cases ask nothing, so this is still the text from the declined run before them.
    EXPECT_EQ(question, "このﾌｧｲﾙは正常に読み込めません(Ret:続行/else:中止 ) ");
}

// The put prefix is 14 characters and the 65 letters fill the piece to exactly 79, so the cut
// falls right before the path record.
TEST_F(ScaleFile, LongInputLinesArriveInPieces) {
    // 103 characters: a piece of 79 (put rule), then the rest, which is a path point.
    std::string line = "\\put(170,170){" + std::string(65, 'z') + "\\special{pa 1170 2170}%\n";
    write_all("in.fig", HEADER + line);
    EXPECT_EQ(run("in.fig", "out.fig", 50), SCALE_DONE);
    // The first piece had no closing brace or line end of its own; rebuilding it supplies both,
    // and the rest is scaled as a record in its own right.
    EXPECT_EQ(read_all("out.fig"), HEADER + "\\put(170,170){" + std::string(65, 'z') + "}%\n" +
                                       "\\special{pa 670 1170}%\n\\end{picture}\n");
}

TEST_F(ScaleFile, OutputNamingTheWorkFileIsRefused) {
    // Renamed over an editor's work file, the output would be deleted when that editor ends.
    write_all("in.fig", HEADER + "\\special{pa 1170 2170}%\n");
    // The second spelling reaches the same file, so a plain comparison of the names would miss it.
    for (const char* output : {"veldor.$$$", "./veldor.$$$"})
        EXPECT_EQ(run("in.fig", output, 50), SCALE_OUTPUT_IS_WORK_FILE) << output;
}

TEST_F(ScaleFile, OutputInAnotherDirectoryIsBuiltThere) {
    write_all("in.fig", HEADER + "\\special{pa 1170 2170}%\n");
    ScaleFailure failure;
    // The temporary belongs beside the output, so a missing directory already fails when it is
    // created, and the system's error is handed back.
    EXPECT_EQ(run("in.fig", "no-such-dir/out.fig", 50, &failure), SCALE_NO_TEMPORARY);
    EXPECT_EQ(failure.error, ENOENT);
    fs::create_directory("sub");
    EXPECT_EQ(run("in.fig", "sub/out.fig", 50), SCALE_DONE);
    EXPECT_EQ(read_all("sub/out.fig"), HEADER + "\\special{pa 670 1170}%\n\\end{picture}\n");
    // Nothing stray is left in the current directory, and the count below shows that out.fig is
    // alone in sub.
    EXPECT_EQ(entries(), (std::vector<std::string>{"in.fig", "sub"}));
    EXPECT_EQ(std::distance(fs::directory_iterator("sub"), fs::directory_iterator()), 1);
}

}  // namespace
