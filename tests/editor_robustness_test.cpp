// The editor under keys nobody planned: fixed scripts that once went wrong, and a short run of
// seeded random key scripts. Each session must end by itself (quit or keys exhausted) and leave
// only pictures that a reader can take back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "picture/picture_header.h"

namespace {

namespace fs = std::filesystem;
using program_run::Session;

constexpr int EXIT_DONE = 0;
constexpr int EXIT_KEYS_EXHAUSTED = 3;

const char* const HEADER_LINES[] = {"%VELDOR Ver2.9", "\\unitlength 4736sp",
                                    "\\begin{picture}(50,100)", "\\special{pn 10}%"};

// The lines a picture may hold between its header and its closing line.
bool is_record_line(const std::string& line) {
    static const std::string num = R"(-?[0-9]+(\.[0-9]+)?(e[+-][0-9]+)?)";
    static const std::regex forms[] = {
        std::regex(R"(\\special\{pa )" + num + " " + num + R"(\}%)"),
        std::regex(R"(\\special\{(fp|ip|da 0\.05|da 0\.1 0\.05|sp 0)\}%)"),
        std::regex(R"(\\special\{sh )" + num + R"(\}%)"),
        std::regex(R"(\\special\{pn (10|20|3)\}%)"),
        std::regex(R"(\\special\{(ar|ia)  )" + num + " " + num + " " + num + " " + num + " " +
                   num + " " + num + R"(\}%)"),
        std::regex("% Center\\{" + num + "," + num + "\\}"),
        std::regex("%BOX1|%BOX2|% PaintBox|% OffPaintBox|%VARNstart|%VARNend"),
        std::regex(R"(\\put\()" + num + "," + num + R"(\)\{.*\}%)"),
    };
    for (const std::regex& form : forms)
        if (std::regex_match(line, form)) return true;
    return false;
}

// Empty when the text is a well-formed picture, else what is wrong with it.
std::string picture_fault(const std::string& text) {
    if (text.empty() || text.back() != '\n') return "no line feed at the end";
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() < 5) return "too short";
    for (int i = 0; i < 4; ++i)
        if (lines[i] != HEADER_LINES[i]) return "header line " + std::to_string(i + 1) + ": " + lines[i];
    if (lines.back() != "\\end{picture}") return "last line: " + lines.back();
    for (std::size_t i = 4; i + 1 < lines.size(); ++i)
        if (!is_record_line(lines[i])) return "line " + std::to_string(i + 1) + ": " + lines[i];
    return "";
}

TEST(PictureFault, TellsWellFormedFromBroken) {
    const std::string head =
        PICTURE_HEADER;
    EXPECT_EQ(picture_fault(head + "\\special{pa 170 -1.5e+05}%\n\\special{fp}%\n\\end{picture}\n"), "");
    EXPECT_EQ(picture_fault(head + "\\put(0,10){$x$}%\n% Center{5,-5}\n\\end{picture}\n"), "");
    EXPECT_NE(picture_fault(head + "\\special{pa 170}%\n\\end{picture}\n"), "");
    EXPECT_NE(picture_fault(head + "\\special{fp}%\n"), "");
    EXPECT_NE(picture_fault(head + "\\end{picture}\n\\end{picture}\n"), "");
    EXPECT_NE(picture_fault(head.substr(1) + "\\end{picture}\n"), "");
}

struct Outcome {
    int status = -1;
    std::string errors;  // standard error
    std::vector<std::string> faults;
};

// Runs one script and checks every file it left besides its own inputs and dumps.
Outcome check_files(const Session& s, int raw) {
    Outcome out;
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    out.errors = s.file("stderr.txt").value_or("");
    for (const auto& entry : fs::directory_iterator(s.dir())) {
        std::string file = entry.path().filename().string();
        if (file == "keys.txt" || file == "stdout.txt" || file == "stderr.txt" || file == "dump.txt")
            continue;
        std::string upper;
        for (char c : file) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper.size() > 4 && upper.substr(upper.size() - 4) == ".PCK") continue;
        if (file == "veldor.$$$") {  // the run's work file goes when the run ends
            out.faults.push_back(file + ": left behind");
            continue;
        }
        std::string fault = picture_fault(s.file(file).value_or(""));
        if (!fault.empty()) out.faults.push_back(file + ": " + fault);
    }
    return out;
}

Outcome run_and_check(const std::string& name, const std::string& keys, const std::string& env = "") {
    Session s(name);
    return check_files(s, s.run(keys, "", env));
}

// Writes to the work file go wrong after `after` bytes: mode ENOSPC, EIO or KILL.
std::string work_file_fault(const char* mode, std::size_t after) {
    return std::string("VELDOR_FAULT=") + mode + " VELDOR_FAULT_FILE='veldor.$$$' VELDOR_FAULT_AFTER=" +
           std::to_string(after) + " LD_PRELOAD='" + VELDOR_WRITE_FAULT_SHIM + "'";
}

void expect_clean_end(const Outcome& out) {
    EXPECT_TRUE(out.status == EXIT_DONE || out.status == EXIT_KEYS_EXHAUSTED)
        << "status " << out.status << "\n" << out.errors;
    EXPECT_EQ(out.errors.find("runtime error"), std::string::npos) << out.errors;
    EXPECT_EQ(out.errors.find("Sanitizer"), std::string::npos) << out.errors;
    for (const std::string& fault : out.faults) ADD_FAILURE() << fault;
}

// Scripts that once broke a session, each ended by Ctrl+Q.
TEST(EditorRobustness, FixedScripts) {
    struct Case {
        const char* name;
        const char* keys;
    };
    const Case cases[] = {
        {"jump_past_int_range", "J \"2147483647\" RET \"-2147483648\" RET RIGHT C-Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome out = run_and_check(c.name, c.keys);
        EXPECT_EQ(out.status, EXIT_DONE) << out.errors;
        expect_clean_end(out);
    }
}

// An answer beyond the 16-bit coordinates is held at their limit.
TEST(EditorRobustness, HugeJumpAnswersAreHeldAtTheLimit) {
    Session s("huge_jump");
    s.run("J \"2147483647\" RET \"-2147483648\" RET @text end.txt C-Q");
    std::istringstream rows(s.file("end.txt").value_or(""));
    std::string status;
    std::getline(rows, status);
    EXPECT_EQ(status.rfind("  (x,y)=(8191,-8192) unit/mm   x=32767,y=-32768", 0), 0u) << status;
}

// A key script of random keys, weighted toward the editor's commands and their answers.
std::string random_script(std::uint32_t seed, int keys) {
    static const char* const commands[] = {"l", "v", "b", "c", "o", "r", "p", "w", "f", "SPC",
                                           "J", "TAB", "S-B", "S-M", "C-SPC", "HELP"};
    // f.2 is left at once: in the file selector random keys would walk out of the session's
    // directory and save and write dumps wherever they end up.
    static const char* const fkeys[] = {"F1", "F2 ESC", "F3", "F4", "F5", "F6", "F7", "F8", "F9"};
    static const char* const moves[] = {"UP",    "DOWN",   "LEFT",   "RIGHT",   "S-UP",
                                        "S-DOWN", "S-LEFT", "S-RIGHT", "C-RIGHT", "ROLLUP"};
    static const char* const answers[] = {"RET", "ESC", "BS", "y", "n", "0", "1", "2",
                                          "3",   "5",   "9",  "-", ".", "Y", "N"};
    // UTF-8, as a script is written; narrow literals would be Shift JIS here.
    static const char8_t* const texts[] = {
        u8"\"x^2\"", u8"\"sin(x)\"", u8"\"$a$\"", u8"\"日本語\"", u8"\"ﾃｽﾄ\"", u8"\"a.fig\"",
        u8"\"pic\"", u8"\"-40\"", u8"\"\\frac\"", u8"\"#\"", u8"\"32767\"", u8"\"2147483647\"",
        u8"\"-99999\"", u8"\"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\"",
        u8"\"あああああああああああああああああああああああああああああ\""};
    std::mt19937 rng(seed);
    auto pick = [&rng](const auto& list) {
        return list[rng() % (sizeof list / sizeof list[0])];
    };
    std::string script;
    for (int i = 0; i < keys; ++i) {
        unsigned roll = rng() % 100;
        const char* key = roll < 22   ? pick(commands)
                          : roll < 34 ? pick(fkeys)
                          : roll < 62 ? pick(moves)
                          : roll < 88 ? pick(answers)
                          : roll < 97 ? reinterpret_cast<const char*>(pick(texts))
                          : roll < 98 ? "F10"
                                      : "\n@text dump.txt\n";
        script += key;
        script += ' ';
    }
    return script + "C-Q";
}

TEST(EditorRobustness, SeededRandomKeys) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        expect_clean_end(run_and_check("random" + std::to_string(seed), random_script(seed, 300)));
    }
}

// The same with writes to the work file failing part-way (a full disk, an I/O error): the
// flushes fail at random places, the retry question gets random answers, and every picture
// saved must still be whole.
TEST(EditorRobustness, SeededRandomKeysWhileTheWorkFileFails) {
    std::string lines;
    for (int i = 0; i < 12; ++i) lines += "l RIGHT RET RET ";
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::string env =
            work_file_fault(seed % 2 ? "ENOSPC" : "EIO", std::strlen(PICTURE_HEADER) + seed * 97);
        // Lines first, so that a flush comes early; then a save and random keys.
        std::string keys = lines + "F1 \"soak\" RET " + random_script(seed, 300);
        Outcome out = run_and_check("faults" + std::to_string(seed), keys, env);
        // Lines that never reached the work file and were not saved end the run with 1.
        if (out.status == 1) out.status = EXIT_DONE;
        expect_clean_end(out);
    }
}

// Killed anywhere in a flush, even inside a line, the editor leaves a work file that the next
// start turns into a whole picture: the header, every complete line, the closing line.
TEST(EditorRobustness, SeededRandomKeysKilledThenRecovered) {
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "l RIGHT RET RET ";
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session s("killed" + std::to_string(seed));
        // Past the first flush of 31 lines, somewhere in a later one.
        std::size_t after = std::strlen(PICTURE_HEADER) + 700 + seed * 131;
        s.run(lines + random_script(seed, 300), "", work_file_fault("KILL", after));
        const std::string left = s.file("veldor.$$$").value_or("");
        ASSERT_EQ(left.size(), after) << "the kill came elsewhere";
        Outcome out = check_files(s, s.run("RET C-Q"));  // RET after the notice
        expect_clean_end(out);
        EXPECT_EQ(s.file("RECOVER1.FIG").value_or(""), left.substr(0, left.rfind('\n') + 1) + "\\end{picture}\n");
    }
}

}  // namespace
