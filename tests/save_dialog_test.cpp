/*
 * Drives the save dialog with scripted keys in a scratch directory and checks its result code, the
 * name left in the editor state, the unsaved flag and the bytes on disk. A save starts from a work
 * file that holds just the picture header. The dialog keeps state in process-wide objects, among
 * them the last rename answer, so the fixture clears them around each test and the table tests
 * repeat this for each row. A script host has to be installed before the dialog is called, because
 * its keys come from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "files/save_dialog.h"
#include "pc98/machine.h"
#include "picture/work_file.h"
#include "screen_script.h"
#include "work_dir.h"
#include "picture/picture_header.h"

namespace {

using screen_script::join;
using screen_script::KEY_ESC;
using screen_script::KEY_n;
using screen_script::KEY_RETURN;
using screen_script::KEY_y;
using screen_script::ScriptHost;
using screen_script::typed_text;
using work_dir::read_all;
using work_dir::write_all;

const std::string HEADER = PICTURE_HEADER;
// Expected bytes of a save with no pending lines: the work file's header followed by the closing
// line.
const std::string SAVED = HEADER + "\\end{picture}\n";
const std::string OLD = "old\n";

struct Case {
    const char* name;
    int pck_mode;
    const char* file_name;  // before the dialog
    std::vector<std::string> existing;
    std::vector<u16> keys;
    int result;
    const char* final_name;
    int unsaved;                  // after the dialog; it starts at 1
    std::vector<std::string> saved;  // files that hold the new picture afterwards
};

struct SaveDialogTest : work_dir::InWorkDir {
    void SetUp() override {
        work_dir::InWorkDir::SetUp();
        editor_state() = EditorState{};
        process() = ProcessState{};
        // The rename answer outlives a call of the dialog. Left over from an earlier run, it would
        // preset the next rename prompt, and a typed NEW would be added to that text.
        forget_rename_answer();
        work_dir::make_work_file();
    }
    void TearDown() override {
        forget_rename_answer();
        process() = ProcessState{};
        work_dir::InWorkDir::TearDown();
    }
};

// Outside PCK mode a typed name loses its directory, is cut to eight and three characters and gets
// .FIG if no extension was typed: ABCDEFGHIJ.FIGURE becomes ABCDEFGH.FIG. ESC at the name prompt
// empties the stored name, while ESC at the rename prompt leaves SAMPLE.FIG there. The PCK rows
// end as written although unsaved stays 1.
TEST_F(SaveDialogTest, NamesQuestionsAndResults) {
    const Case cases[] = {
        {"first save", 0, "", {}, join({typed_text("SAMPLE"), {KEY_RETURN}}), SAVE_WRITTEN,
         "SAMPLE.FIG", 0, {"SAMPLE.FIG"}},
        {"typed extension kept", 0, "", {}, join({typed_text("PIC.TEX"), {KEY_RETURN}}), SAVE_WRITTEN,
         "PIC.TEX", 0, {"PIC.TEX"}},
        {"preset keeps only the base name", 0, "A:\\DIR\\OLD.TXT", {}, {KEY_RETURN}, SAVE_WRITTEN,
         "OLD.FIG", 0, {"OLD.FIG"}},
        {"long name and extension cut", 0, "", {}, join({typed_text("ABCDEFGHIJ.FIGURE"), {KEY_RETURN}}),
         SAVE_WRITTEN, "ABCDEFGH.FIG", 0, {"ABCDEFGH.FIG"}},
        {"directory typed is dropped", 0, "", {}, join({typed_text("sub\\NAME"), {KEY_RETURN}}),
         SAVE_WRITTEN, "NAME.FIG", 0, {"NAME.FIG"}},
        {"cancelled", 0, "OLD.FIG", {}, {KEY_ESC}, SAVE_CANCELLED, "", 1, {}},
        {"return on an empty line", 0, "", {}, {KEY_RETURN}, SAVE_CANCELLED, "", 1, {}},
        {"overwrite agreed", 0, "", {"SAMPLE.FIG"}, join({typed_text("SAMPLE"), {KEY_RETURN, KEY_y}}),
         SAVE_WRITTEN, "SAMPLE.FIG", 0, {"SAMPLE.FIG"}},
        {"renamed", 0, "", {"SAMPLE.FIG"},
         join({typed_text("SAMPLE"), {KEY_RETURN, KEY_n}, typed_text("NEW"), {KEY_RETURN}}), SAVE_WRITTEN,
         "NEW.FIG", 0, {"NEW.FIG"}},
        {"rename left empty overwrites", 0, "", {"SAMPLE.FIG"},
         join({typed_text("SAMPLE"), {KEY_RETURN, KEY_n, KEY_RETURN}}), SAVE_WRITTEN, "SAMPLE.FIG", 0,
         {"SAMPLE.FIG"}},
        {"rename cancelled keeps the existing file", 0, "", {"SAMPLE.FIG"},
         join({typed_text("SAMPLE"), {KEY_RETURN, KEY_n, KEY_ESC}}), SAVE_CANCELLED, "SAMPLE.FIG", 1, {}},
        {"renamed onto another existing file asks again", 0, "", {"A.FIG", "B.FIG"},
         join({typed_text("A"), {KEY_RETURN, KEY_n}, typed_text("B"), {KEY_RETURN, KEY_y}}), SAVE_WRITTEN,
         "B.FIG", 0, {"B.FIG"}},
        // ESC gives up the rectangle: the image writer still answers 2
        {"PCK name whatever was typed", 1, "", {}, join({typed_text("IMG.TXT"), {KEY_RETURN, KEY_ESC}}),
         SAVE_WRITTEN, "IMG.PCK", 1, {}},
        {"PCK rename gets the picture extension", 1, "", {"IMG.PCK"},
         join({typed_text("IMG"), {KEY_RETURN, KEY_n}, typed_text("NEW"), {KEY_RETURN, KEY_ESC}}),
         SAVE_WRITTEN, "NEW.FIG", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row needs an empty directory and cleared state; a SAMPLE.FIG from an earlier row would
        // raise the overwrite question and shift the meaning of the keys.
        SetUp();
        EditorState& st = editor_state();
        std::strcpy(st.file_name, c.file_name);
        process().pck_mode = static_cast<i16>(c.pck_mode);
        // Set after SetUp, which replaces the whole ProcessState. Starting from 1, a drop to 0
        // shows that the dialog recorded the save.
        process().unsaved = 1;
        for (const std::string& name : c.existing) write_all(name, OLD);
        ScriptHost host(c.keys);
        set_host(&host);

        EXPECT_EQ(save_dialog(st), c.result);
        EXPECT_TRUE(host.all_used());
        EXPECT_STREQ(st.file_name, c.final_name);
        EXPECT_EQ(process().unsaved, c.unsaved);
        for (const std::string& name : c.saved) EXPECT_EQ(read_all(name), SAVED) << name;
        for (const std::string& name : c.existing) {
            // In the renamed row SAMPLE.FIG is only in existing, so it must still hold OLD; with
            // overwriting agreed it is in both lists and was checked above.
            if (std::find(c.saved.begin(), c.saved.end(), name) == c.saved.end()) {
                EXPECT_EQ(read_all(name), OLD) << name;
            }
        }
        EXPECT_EQ(read_all(WORK_FILE_NAME), HEADER);  // the work file never gets the end line
        TearDown();
    }
}

TEST_F(SaveDialogTest, OverwriteQuestionRingsOnce) {
    write_all("SAMPLE.FIG", OLD);
    ScriptHost host(join({typed_text("SAMPLE"), {KEY_RETURN, KEY_y}}));
    set_host(&host);
    // ScriptHost::bell does nothing, so rings are read from the machine's counter, as a difference
    // because it may not start at zero.
    int bells = machine().bell_count;
    EXPECT_EQ(save_dialog(editor_state()), SAVE_WRITTEN);
    EXPECT_EQ(machine().bell_count - bells, 1);
}

TEST_F(SaveDialogTest, RenameAnswerPresetsTheNextRenamePrompt) {
    write_all("A.FIG", OLD);
    write_all("B.FIG", OLD);
    {
        ScriptHost host(join({typed_text("A"), {KEY_RETURN, KEY_n}, typed_text("B"), {KEY_RETURN, KEY_y}}));
        set_host(&host);
        ASSERT_EQ(save_dialog(editor_state()), SAVE_WRITTEN);
    }
    // Next save: the name prompt offers B.FIG, and so does the rename prompt, so that one
    // character taken back and an X give B.FIX (without the preset it would be X.FIG).
    ScriptHost host({KEY_RETURN, KEY_n, screen_script::KEY_BS, screen_script::typed('X'), KEY_RETURN});
    set_host(&host);
    EXPECT_EQ(save_dialog(editor_state()), SAVE_WRITTEN);
    // B.FIX is not on disk, so the rename ends without another question, and the edited extension
    // is kept.
    EXPECT_STREQ(editor_state().file_name, "B.FIX");
}

TEST_F(SaveDialogTest, RefusedNamesRingAndKeepTheDialogOpen) {
    // Each is refused with a bell and comes back for mending: taken back and replaced by
    // GOOD it saves GOOD.FIG; nothing else is written.
    const char* refused[] = {"   ", "x/", ".FIG", "a\\.TEX", "*", "A?", "*.FIG", "A\tB", "A\nB", "A\x7f"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        SetUp();
        // One backspace for each byte typed, so *.FIG takes five, and the line is empty again
        // before GOOD.
        std::vector<u16> take_back(std::strlen(name), screen_script::KEY_BS);
        ScriptHost host(join({typed_text(name), {KEY_RETURN}, take_back, typed_text("GOOD"), {KEY_RETURN}}));
        set_host(&host);
        int bells = machine().bell_count;
        EXPECT_EQ(save_dialog(editor_state()), SAVE_WRITTEN);
        EXPECT_TRUE(host.all_used());
        EXPECT_EQ(machine().bell_count - bells, 1);
        EXPECT_STREQ(editor_state().file_name, "GOOD.FIG");
        // The full listing catches a stray file under any name. Sorting is needed because
        // directory_iterator gives no fixed order.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"GOOD.FIG", WORK_FILE_NAME}));
        TearDown();
    }
    // The rename prompt refuses them too; a path alone keeps naming a file here.
    SetUp();
    write_all("A.FIG", OLD);
    // The bad rename leaves the prompt open, so the ESC still belongs to it and cancels the save.
    ScriptHost host(join({typed_text("A"), {KEY_RETURN, KEY_n}, typed_text("*"), {KEY_RETURN, KEY_ESC}}));
    set_host(&host);
    EXPECT_EQ(save_dialog(editor_state()), SAVE_CANCELLED);
    EXPECT_TRUE(host.all_used());
    EXPECT_EQ(read_all("A.FIG"), OLD);
    // Unlike x/, this has a name after the separator: the directory is dropped and x.FIG lands in
    // the work directory.
    ScriptHost path_only(join({typed_text("../x"), {KEY_RETURN}}));
    set_host(&path_only);
    EXPECT_EQ(save_dialog(editor_state()), SAVE_WRITTEN);
    EXPECT_EQ(read_all("x.FIG"), SAVED);
}

TEST_F(SaveDialogTest, AbandonedSaveLeavesTheDrawingUnsaved) {
    // A directory in the way makes the write fail. It does not count as an existing file, so no
    // overwrite question comes and the n answers the retry question.
    std::filesystem::create_directory("SAMPLE.FIG");
    process().unsaved = 1;
    ScriptHost host(join({typed_text("SAMPLE"), {KEY_RETURN, KEY_n}}));
    set_host(&host);
    EXPECT_EQ(save_dialog(editor_state()), SAVE_ABANDONED);
    EXPECT_TRUE(host.all_used());
    EXPECT_EQ(process().unsaved, 1);
    EXPECT_TRUE(std::filesystem::is_directory("SAMPLE.FIG"));
}

}  // namespace
