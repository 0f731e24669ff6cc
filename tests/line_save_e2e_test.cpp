// Lines, arrows and saving through the built program, driven by key scripts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "picture/picture_header.h"

namespace fs = std::filesystem;

namespace {

const std::string HEADER = PICTURE_HEADER;
const std::string END = PICTURE_END;
// L RIGHT RET RET from the start, then L DOWN RET RET from where the first line ended.
const std::string LINE_1 = "\\special{pa 170 170}%\n\\special{pa 370 170}%\n\\special{fp}%\n";
const std::string LINE_2 = "\\special{pa 370 170}%\n\\special{pa 370 370}%\n\\special{fp}%\n";

std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct Case {
    const char* name;
    std::map<std::string, std::string> existing;  // files there before the run
    std::vector<std::string> read_only;           // of those, the ones without write permission
    std::vector<std::string> directories;         // directories there before the run
    const char* options;
    const char* script;
    std::map<std::string, std::string> expected;  // files after the run, byte for byte
    std::string screen_file;                      // a text dump the script writes, if any
    std::string screen_shows;                     // ... and a text it must contain
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LineSaveEndToEnd : public ::testing::TestWithParam<Case> {
protected:
    fs::path dir;
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "veldor-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

TEST_P(LineSaveEndToEnd, FilesAfterTheRun) {
    const Case& c = GetParam();
    for (const auto& [name, content] : c.existing) std::ofstream(dir / name, std::ios::binary) << content;
    for (const auto& name : c.read_only) chmod((dir / name).c_str(), 0444);
    for (const auto& name : c.directories) fs::create_directory(dir / name);
    std::ofstream(dir / "script.keys") << c.script;

    std::string command = "cd '" + dir.string() + "' && timeout 30 '" VELDOR_BINARY "' " + c.options +
                          " --keys=script.keys > out.log 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << read_all(dir / "out.log");  // ended by quitting

    std::map<std::string, std::string> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name == "script.keys" || name == "out.log" || name == c.screen_file) continue;
        found[name] = e.is_directory() ? "<dir>" : read_all(e.path());
    }
    std::map<std::string, std::string> expected = c.expected;
    for (const auto& name : c.directories) expected[name] = "<dir>";
    EXPECT_EQ(found, expected);  // also: no temporary file left behind, no work file

    if (!c.screen_file.empty()) {
        std::string screen = read_all(dir / c.screen_file);
        EXPECT_NE(screen.find(c.screen_shows), std::string::npos) << screen;
    }
}

// The arrow from (55, 70) to (95, 50), dashed, after the thick pen was chosen.
const std::string DASHED_THICK_ARROW =
    "\\special{pn 20}%\n"
    "\\special{pa 170 170}%\n\\special{pa 570 -30}%\n\\special{da 0.05}%\n\\special{sh 1}%\n"
    "\\special{pa 570 -30}%\n\\special{pa 510 -22}%\n\\special{pa 527 12}%\n"
    "\\special{pa 570 -30}%\n\\special{fp}%\n";

const Case CASES[] = {
    {"DashedThickArrow", {}, {}, {}, "",
     "F5 DOWN RET  F4 DOWN RET  V RIGHT RIGHT UP RET RET  F1 \"SAMPLE\" RET  F10",
     {{"SAMPLE.FIG", HEADER + DASHED_THICK_ARROW + END}}, "", ""},
    {"PictureExtensionOption", {}, {}, {}, "-p=TEX",
     "L RIGHT RET RET  F1 \"SAMPLE\" RET  F10",
     {{"SAMPLE.TEX", HEADER + LINE_1 + END}}, "", ""},
    {"TenCharacterNameCutToEight", {}, {}, {}, "",
     "L RIGHT RET RET  F1 \"ABCDEFGHIJ\" RET  F10",
     {{"ABCDEFGH.FIG", HEADER + LINE_1 + END}}, "", ""},
    {"SecondSaveAsksAndOverwrites", {}, {}, {}, "",
     "L RIGHT RET RET  F1 \"SAMPLE\" RET  L DOWN RET RET  F1 RET @text ask.txt y  F10",
     {{"SAMPLE.FIG", HEADER + LINE_1 + LINE_2 + END}}, "ask.txt",
     utf8(u8"すでに存在します。上書きしますか?(y:Ret /n:else)")},
    {"SecondSaveRenamedKeepsTheFirstFile", {}, {}, {}, "",
     "L RIGHT RET RET  F1 \"SAMPLE\" RET  L DOWN RET RET  F1 RET n \"OTHER\" RET  F10",
     {{"SAMPLE.FIG", HEADER + LINE_1 + END}, {"OTHER.FIG", HEADER + LINE_1 + LINE_2 + END}}, "", ""},
    {"ReadOnlyTargetKeepsOldFileAndUnsaved", {{"SAMPLE.FIG", "old picture\n"}}, {"SAMPLE.FIG"}, {}, "",
     // overwrite: y; the save fails; retry: n; f.10 still asks, since nothing was saved
     "L RIGHT RET RET  F1 \"SAMPLE\" RET y n  F10 @text quit.txt y",
     {{"SAMPLE.FIG", "old picture\n"}}, "quit.txt",
     utf8(u8"ﾌｧｲﾙが保存されていませんが終了しますか(y:Ret /n:else)")},
    {"DirectoryTargetIsNoFileAndFails", {}, {}, {"SAMPLE.FIG"}, "",
     "L RIGHT RET RET  F1 \"SAMPLE\" RET @text retry.txt n  F10 y",
     {}, "retry.txt", utf8(u8"ﾌｧｲﾙのｾｰﾌﾞに失敗しました。再試行しますか?(y:Ret/n:Spc)")},
    {"CancelledDialogWritesNothing", {}, {}, {}, "", "F1 ESC  F10", {}, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Scripts, LineSaveEndToEnd, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
