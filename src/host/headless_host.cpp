/*
 * Feeds a parsed key script to the program in place of a user. Each call of wait_for_input first
 * runs the directives standing before the next key, then pushes that key, so dumps show the screen
 * left by the keys before them. A failed directive does not stop the run; its message is collected
 * for failure().
 */
#include "host/headless_host.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/key_script.h"
#include "host/png_file.h"
#include "host/terminal.h"
#include "host/text_dump.h"
#include "pc98/compose.h"

struct HeadlessHost::Impl {
    std::vector<ScriptStep> steps;
    std::size_t next = 0;
    int bells = 0;
    std::string failure;

    void fail(const ScriptStep& step, const std::string& message) {
        // Messages add up, one per line, each with the script line of its directive.
        if (!failure.empty()) failure += '\n';
        failure += "line " + std::to_string(step.line) + ": " + message;
    }

    void run_directive(const ScriptStep& step) {
        std::string error;
        if (step.kind == StepKind::Text || step.kind == StepKind::Title) {
            std::ofstream out(step.path, std::ios::binary);
            if (step.kind == StepKind::Text)
                out << text_screen_utf8();
            else
                out << sjis_to_utf8(machine().title) << '\n';
            // Closing before the test flushes the buffer, so a write that fails only then is still
            // reported.
            out.close();
            if (!out) fail(step, "cannot write " + step.path);
            return;
        }
        std::vector<u32> pixels(static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
        if (step.kind == StepKind::Shot)
            compose_frame(pixels.data());
        else
            compose_plane(step.plane, pixels.data());
        if (!write_png(step.path, pixels.data(), SCREEN_WIDTH, SCREEN_HEIGHT, error))
            fail(step, error);
    }
};

HeadlessHost::HeadlessHost(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because deleting impl_ needs the complete Impl, which the header only declares.
HeadlessHost::~HeadlessHost() = default;

std::unique_ptr<HeadlessHost> HeadlessHost::from_text(const std::string& script,
                                                      std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!parse_key_script(script, impl->steps, error)) return nullptr;
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<HeadlessHost>(new HeadlessHost(std::move(impl)));
}

std::unique_ptr<HeadlessHost> HeadlessHost::from_file(const std::string& path,
                                                      std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the key script " + path;
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto host = from_text(text.str(), error);
    if (!host) error = path + ": " + error;
    return host;
}

// Directives before the next key run now, while the program waits: they see the screen
// as the user would at this moment.
bool HeadlessHost::wait_for_input() {
    Impl& s = *impl_;
    while (s.next < s.steps.size() && s.steps[s.next].kind != StepKind::Key)
        s.run_directive(s.steps[s.next++]);
    // Tested after the directives have run, so those behind the last key are still carried out
    // before false reports the end of the script.
    if (s.next == s.steps.size()) return false;
    const KeyEvent& key = s.steps[s.next++].key;
    push_key(key.code, key.shift);
    return true;
}

void HeadlessHost::bell() { ++impl_->bells; }

int HeadlessHost::bells() const { return impl_->bells; }

const std::string& HeadlessHost::failure() const { return impl_->failure; }
