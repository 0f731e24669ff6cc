// The command loop run in-process: the reduced shift state, and a quit request from the host
// (the window closed), which reads as f.10 only while the loop itself waits for a key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/run_editor.h"
#include "pc98/graphics.h"
#include "pc98/keys.h"
#include "pc98/machine.h"
#include "picture/pending_lines.h"
#include "screen_script.h"

namespace fs = std::filesystem;

namespace {

TEST(ReduceShiftState, CapsAndKanaIgnoredOthersKept) {
    const std::pair<int, int> cases[] = {
        {0, 0}, {2, 0},  {4, 0},  {6, 0},  {1, 1},   {3, 1},   {5, 1},
        {7, 1}, {8, 8},  {9, 9},  {16, 16}, {17, 17}, {18, 18}, {20, 20},
    };
    for (auto [raw, reduced] : cases) EXPECT_EQ(reduce_shift_state(raw), reduced) << "raw " << raw;
}

constexpr int QUIT = -1;  // a step that closes the window instead of pressing a key

// Hands out keys one per wait; keeps the text screen of every wait.
class WindowHost : public Host {
public:
    explicit WindowHost(std::vector<int> steps) : steps_(std::move(steps)) {}
    bool wait_for_input() override {
        screens_.push_back(machine().text);
        if (next_ == steps_.size()) return false;
        int step = steps_[next_++];
        if (step == QUIT)
            request_quit();
        else
            push_key(static_cast<u16>(step));
        return true;
    }
    void bell() override {}
    std::size_t used() const { return next_; }
    const std::vector<TextCells>& screens() const { return screens_; }

private:
    std::vector<int> steps_;
    std::size_t next_ = 0;
    std::vector<TextCells> screens_;
};

bool shows(const TextCells& cells, const char* text) {
    for (int row = 1; row <= TEXT_ROWS; ++row)
        if (screen_script::cells_text(cells, 1, row, TEXT_COLUMNS).find(text) != std::string::npos)
            return true;
    return false;
}

class RunEditorTest : public ::testing::Test {
protected:
    fs::path old_dir = fs::current_path();
    fs::path dir;
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "veldor-loop-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        fs::current_path(dir);
        fresh_machine();
    }
    static void fresh_machine() {
        set_host(nullptr);
        reset_machine();
        graphics_open(0);
        editor_state() = EditorState{};
        process() = ProcessState{};
        clear_pending_lines();
    }
    void TearDown() override {
        set_host(nullptr);
        reset_machine();
        clear_pending_lines();
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }
};

TEST_F(RunEditorTest, ClosingTheWindowActsAsF10) {
    using namespace screen_script;
    const char* question = "ﾌｧｲﾙが保存されていませんが終了しますか(y:Ret /n:else)";
    const std::vector<int> line = {0x256C, KEY_RIGHT, KEY_RETURN, KEY_RETURN};
    struct Case {
        const char* name;
        std::vector<int> steps;
        std::size_t asked_at;  // the wait that shows the quit question (0: none)
    };
    std::vector<int> drawn_then_closed = line;
    drawn_then_closed.insert(drawn_then_closed.end(), {QUIT, KEY_y});
    // Inside the grid menu the request waits; the menu still gets its ESC.
    std::vector<int> closed_in_menu = line;
    closed_in_menu.insert(closed_in_menu.end(), {0x6700, QUIT, KEY_ESC, KEY_y});
    const Case cases[] = {
        {"nothing drawn", {QUIT}, 0},
        {"drawn, then closed", drawn_then_closed, drawn_then_closed.size() - 1},
        {"closed inside a menu", closed_in_menu, closed_in_menu.size() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        WindowHost host(c.steps);
        set_host(&host);
        EXPECT_NO_THROW(run_editor());
        EXPECT_EQ(host.used(), c.steps.size());
        ASSERT_EQ(host.screens().size(), c.steps.size());
        for (std::size_t i = 0; i < host.screens().size(); ++i)
            EXPECT_EQ(shows(host.screens()[i], question), i == c.asked_at && c.asked_at != 0)
                << "wait " << i;
        EXPECT_FALSE(machine().quit_key_armed);
    }
}

}  // namespace
