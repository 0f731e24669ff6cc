// The Space command: typing, preview, confirmation, the picture plane and the text record.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "picture/draw_text.h"
#include "picture/pending_lines.h"
#include "picture/picture_header.h"
#include "picture/work_file.h"
#include "screen_script.h"
#include "shapes/text_command.h"
#include "work_dir.h"

namespace {

using screen_script::join;
using screen_script::KEY_ESC;
using screen_script::KEY_RETURN;
using screen_script::ScriptHost;
using screen_script::typed_text;

using PlaneBytes = std::vector<u8>;

// The reference keeps the two-dimensional array type, so sizeof gives the whole plane in bytes and
// the copy covers all of its rows.
PlaneBytes plane_bytes(int plane) {
    const auto& p = machine().gr.planes[plane];
    return PlaneBytes(&p[0][0], &p[0][0] + sizeof p);
}

// The picture plane as it would be with these glyphs put directly, top-left corners given.
struct Glyph {
    int x, y;
    // A value above 0xFF is a JIS code and is put as a double-byte character; anything lower is
    // put as a single byte.
    int code;
};
// Plane 1 is cleared and drawn on, then gets its saved bytes back. An expectation can therefore
// compare the result with plane_bytes(1) in one expression, whichever operand is evaluated first.
PlaneBytes plane_with(const std::vector<Glyph>& glyphs) {
    const PlaneBytes saved = plane_bytes(1);
    gr_screen(2, 0, 1, 7);
    gr_cls();
    for (const Glyph& g : glyphs) gr_put_char(g.x, g.y, g.code, 0, g.code > 0xFF ? 1 : 0, 0, 7);
    const PlaneBytes made = plane_bytes(1);
    auto& p = machine().gr.planes[1];
    std::memcpy(&p[0][0], saved.data(), saved.size());
    gr_screen(2, 0, 0, 7);
    return made;
}

// Adds a reset machine, fresh editor and process state and a new work file to what InWorkDir
// prepares. The table-driven tests call SetUp and TearDown by hand round each case, on top of the
// framework's own calls, so both have to stand being repeated.
struct TextCommandTest : work_dir::InWorkDir {
    std::unique_ptr<ScriptHost> host;

    void SetUp() override {
        InWorkDir::SetUp();
        reset_machine();
        graphics_open(0);
        gr_screen(2, 0, 0, 7);
        editor_state() = EditorState{};
        process() = ProcessState{};
        ASSERT_EQ(create_work_file(), 2);
    }

    // Plays the keys to place_text and returns the new pending count. Unused keys fail the test,
    // so a script has to match the command's questions exactly. The host is unset before
    // returning, so the machine is not left using it once a later run replaces the object.
    int run(int x, int y, int pending_count, std::vector<u16> keys) {
        host = std::make_unique<ScriptHost>(std::move(keys));
        set_host(host.get());
        const int count = place_text(x, y, pending_count);
        EXPECT_TRUE(host->all_used());
        set_host(nullptr);
        return count;
    }
};

// Records count ten units to a dot from the origin at dot (38, 53), with y growing upwards: (100,
// 200) becomes (100 - 38) * 10 = 620 and (53 - 200) * 10 = -1470. Glyph tops lie 14 dots above the
// given y, so 200 is drawn from 186.
TEST_F(TextCommandTest, ConfirmedTextIsDrawnAtItsBaselineAndWrittenAsTyped) {
    struct Case {
        const char* name;
        int x, y;
        const char* typed;
        std::vector<Glyph> glyphs;  // what the picture plane must show
        const char* record;
    } cases[] = {
        {"markup: the dollars are not shown", 138, 53, "$x^2$",
         {{138, 39, 'x'}, {146, 39, '^'}, {154, 39, '2'}},
         "\\special{ip}%\n\\put(1000,0){$x^2$}%\n"},
        {"below the origin", 38, 103, "A", {{38, 89, 'A'}}, "\\special{ip}%\n\\put(0,-500){A}%\n"},
        {"a double-byte character is 16 dots wide", 100, 200, "図A",
         {{100, 186, sjis_to_jis(0x907D)}, {116, 186, 'A'}}, "\\special{ip}%\n\\put(620,-1470){図A}%\n"},
        {"half-width katakana", 60, 80, "ｱｲ", {{60, 66, 0xB1}, {68, 66, 0xB2}},
         "\\special{ip}%\n\\put(220,-270){ｱｲ}%\n"},
        {"only dollars: nothing shown, still written", 60, 80, "$$", {},
         "\\special{ip}%\n\\put(220,-270){$$}%\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The first Return ends the typing and the second answers the question. With four lines
        // already pending, the record lands in slot 4 and the count becomes 5.
        const int count = run(c.x, c.y, 4, join({typed_text(c.typed), {KEY_RETURN, KEY_RETURN}}));
        EXPECT_EQ(count, 5);
        EXPECT_STREQ(pending_lines()[4], c.record);
        EXPECT_EQ(process().unsaved, 1);
        EXPECT_TRUE(plane_bytes(1) == plane_with(c.glyphs));
        EXPECT_EQ(plane_bytes(0), PlaneBytes(plane_bytes(0).size(), 0));  // preview gone
        EXPECT_EQ(machine().gr.active, 0);
        TearDown();
    }
}

// Giving up at either stage must hand back the count it was given, here 7, with that slot still
// empty and both planes blank, preview included.
TEST_F(TextCommandTest, NothingIsWrittenOrDrawnWhenNotConfirmed) {
    struct Case {
        const char* name;
        std::vector<u16> keys;
    } cases[] = {
        {"ESC on the empty line", {KEY_ESC}},
        {"Return on the empty line", {KEY_RETURN}},
        {"ESC at the question", join({typed_text("AB"), {KEY_RETURN, KEY_ESC}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXPECT_EQ(run(100, 100, 7, c.keys), 7);
        EXPECT_STREQ(pending_lines()[7], "");
        EXPECT_EQ(process().unsaved, 0);
        EXPECT_EQ(plane_bytes(1), PlaneBytes(plane_bytes(1).size(), 0));
        EXPECT_EQ(plane_bytes(0), PlaneBytes(plane_bytes(0).size(), 0));
        TearDown();
    }
}

// The 30 lines occupy slots 0 to 29 and the text comes after them. The file must hold the header,
// the old lines and then the new record, in that order, and no slot may keep a line that would be
// written twice.
TEST_F(TextCommandTest, TextAfterThirtyPendingLinesIsFlushedWithThem) {
    for (int i = 0; i < 30; ++i) std::snprintf(pending_lines()[i], PENDING_LINE_SIZE, "%%line %d\n", i);
    const int count = run(38, 53, 30, join({typed_text("T"), {KEY_RETURN, KEY_RETURN}}));
    EXPECT_EQ(count, 0);  // counted like any slot: a later text starts again at slot 0
    std::string expected = PICTURE_HEADER;
    for (int i = 0; i < 30; ++i) expected += "%line " + std::to_string(i) + "\n";
    expected += "\\special{ip}%\n\\put(0,0){T}%\n";
    EXPECT_EQ(work_dir::read_all(WORK_FILE_NAME), expected);
    for (int i = 0; i < PENDING_SLOTS; ++i) EXPECT_STREQ(pending_lines()[i], "") << i;
}

TEST_F(TextCommandTest, TypingStopsWhereTheSlotIsFullNeverInsideAPair) {
    // 55 bytes fit the slot whatever the cursor; the bell refuses the rest.
    const std::string long_ascii(60, 'w');
    // The pair would take bytes 55 and 56, so it is refused whole; the single w typed after it
    // still fits as byte 55.
    const std::string ascii_then_pair = std::string(54, 'w') + "図";
    struct Case {
        const char* name;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"single bytes", long_ascii, std::string(55, 'w')},
        {"a pair that would end past the limit", ascii_then_pair + "w", std::string(55, 'w')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The far corner gives the widest coordinates: "\put(-380,-3460)".
        EXPECT_EQ(run(0, 399, 0, join({typed_text(c.typed.c_str()), {KEY_RETURN, KEY_RETURN}})), 1);
        const std::string record = pending_lines()[0];
        EXPECT_EQ(record, "\\special{ip}%\n\\put(-380,-3460){" + c.kept + "}%\n");
        // 14 bytes for the \special line, 17 for "\put(-380,-3460){", 55 of text and 3 for the
        // ending make 89, before the terminating zero.
        EXPECT_EQ(record.size(), 89u);
        TearDown();
    }
}

TEST(DrawText, ALeadByteWithoutItsPairDrawsNothing) {
    reset_machine();
    graphics_open(0);
    gr_screen(2, 0, 0, 7);
    // The zero right after the lead byte ends the string. Taking it as the trail byte would run on
    // to the B beyond it, which the comparison would show as an extra glyph.
    const char text[] = {'A', static_cast<char>(0x90), '\0', 'B', '\0'};
    draw_text(100, 100, text, 1);
    EXPECT_TRUE(plane_bytes(1) == plane_with({{100, 86, 'A'}}));
    EXPECT_EQ(machine().gr.active, 0);
    reset_machine();
}

}  // namespace
