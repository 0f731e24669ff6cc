// Arbitrary scripts through the key-script parser: no crash, an error names a line of the
// script, the steps it returns are complete. And a quoted text built from the input types
// exactly that text: its ASCII through keys, everything else as its Shift JIS bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/key_script.h"
#include "host/key_table.h"
#include "host/terminal.h"
#include "pc98/keys.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

int line_count(const std::string& script) {
    int lines = 1;
    for (char c : script) lines += c == '\n';
    return lines;
}

void check_any(const std::string& script) {
    std::vector<ScriptStep> steps;
    std::string error;
    const int lines = line_count(script);
    if (!parse_key_script(script, steps, error)) {
        require(error.compare(0, 5, "line ") == 0);
        char* end = nullptr;
        long line = std::strtol(error.c_str() + 5, &end, 10);
        require(line >= 1 && line <= lines && end[0] == ':' && end[1] == ' ');
        return;
    }
    require(error.empty());
    for (const ScriptStep& s : steps) {
        require(s.line >= 1 && s.line <= lines);
        if (s.kind != StepKind::Key) require(!s.path.empty());
        if (s.kind == StepKind::Plane) require(s.plane >= 0 && s.plane <= 2);
    }
}

// The input's printable text between quotes, with " and \ escaped.
void check_quoted(const std::string& raw) {
    std::string text;
    for (char c : raw) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) text += c;
    }
    std::string script = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') script += '\\';
        script += c;
    }
    script += '"';

    std::vector<ScriptStep> steps;
    std::string error;
    if (!parse_key_script(script, steps, error)) {
        // Only a character without a Shift JIS form (or a broken sequence) is refused.
        require(error.compare(0, 8, "line 1: ") == 0);
        require(error.find("has no Shift JIS form") != std::string::npos);
        return;
    }
    std::string typed_ascii;
    std::string typed_other;
    std::string expected_ascii;
    std::string other;
    for (const ScriptStep& s : steps) {
        require(s.kind == StepKind::Key && s.line == 1);
        char c = static_cast<char>(s.key.code & 0xFF);
        if ((s.key.code >> 8) == SCAN_TEXT) {
            typed_other += c;
            continue;
        }
        typed_ascii += c;
        // The key and shift state of the event type that character on the keyboard.
        auto key = key_for_char(c);
        require(key && key->key.scan == (s.key.code >> 8));
        require(key_character(key->key, s.key.shift) == static_cast<unsigned char>(c));
    }
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x80) expected_ascii += c;
        else other += c;
    }
    require(typed_ascii == expected_ascii);
    // Each character converts on its own; the same bytes as the whole text converted at once.
    require(typed_other == utf8_to_sjis(other));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string script(reinterpret_cast<const char*>(data), size);
    check_any(script);
    check_quoted(script);
    return 0;
}
