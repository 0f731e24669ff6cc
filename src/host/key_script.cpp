#include "host/key_script.h"

#include <cctype>
#include <cstring>
#include <optional>

#include "host/key_table.h"
#include "host/terminal.h"
#include "pc98/keys.h"
#include "pc98/text_conversion.h"

namespace {

struct Token {
    std::string text;
    bool quoted = false;
    int line = 0;
};

struct NamedKey {
    const char* name;
    u16 code;
};

constexpr NamedKey NAMED_KEYS[] = {
    {"ESC", KEY_ESC},         {"RET", KEY_RETURN},          {"TAB", KEY_TAB},
    {"BS", KEY_BS},           {"SPC", KEY_SPACE},           {"UP", KEY_UP},
    {"DOWN", KEY_DOWN},       {"LEFT", KEY_LEFT},           {"RIGHT", KEY_RIGHT},
    {"ROLLUP", KEY_ROLL_UP},  {"ROLLDOWN", KEY_ROLL_DOWN},  {"HOME", KEY_HOME},
    {"HELP", KEY_HELP},       {"F1", key_f(1)},             {"F2", key_f(2)},
    {"F3", key_f(3)},         {"F4", key_f(4)},             {"F5", key_f(5)},
    {"F6", key_f(6)},         {"F7", key_f(7)},             {"F8", key_f(8)},
    {"F9", key_f(9)},         {"F10", key_f(10)},
};

std::string at_line(int line, const std::string& message) {
    return "line " + std::to_string(line) + ": " + message;
}

// Splits the script into words and quoted texts. Quoted text keeps to one line; inside it
// \" is a quote and \\ a backslash, any other backslash stays as typed (LaTeX commands).
bool tokenize(const std::string& s, std::vector<Token>& tokens, std::string& error) {
    int line = 1;
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '#') {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (c == '"') {
            Token t{"", true, line};
            ++i;
            for (;;) {
                if (i >= s.size() || s[i] == '\n') {
                    error = at_line(line, "unterminated quoted text");
                    return false;
                }
                if (s[i] == '"') break;
                if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) ++i;
                t.text += s[i++];
            }
            ++i;
            tokens.push_back(std::move(t));
        } else {
            Token t{"", false, line};
            // memchr, not strchr: strchr finds a NUL byte in its own terminator, and a word
            // that stops before its first byte never ends the loop.
            while (i < s.size() && !std::memchr(" \t\r\n\f\v", s[i], 6)) t.text += s[i++];
            tokens.push_back(std::move(t));
        }
    }
    return true;
}

// Length of the UTF-8 sequence that starts with lead (1 for stray bytes).
std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

KeyEvent key_event(u16 code, u8 shift) { return KeyEvent{code, shift}; }

// The event that types one printable ASCII character: its key, with SHIFT when needed.
std::optional<KeyEvent> typed_ascii(char c) {
    if (c == '\t') return key_event(KEY_TAB, 0);
    auto k = key_for_char(c);
    if (!k) return std::nullopt;
    u8 shift = k->needs_shift ? SHIFT_SHIFT : 0;
    return key_event(static_cast<u16>(k->key.scan << 8 | static_cast<u8>(c)), shift);
}

// Text typed character by character: ASCII through its key, everything else as Shift JIS
// bytes that come from no key (SCAN_TEXT), one event per byte.
bool type_text(const std::string& utf8, int line, std::vector<ScriptStep>& steps,
               std::string& error) {
    for (std::size_t i = 0; i < utf8.size();) {
        // A broken sequence stands alone, so the characters after it are typed as themselves.
        std::size_t n = utf8_character_length(utf8.data() + i, utf8.size() - i);
        std::string ch = utf8.substr(i, n);
        i += n;
        if (n == 1 && static_cast<unsigned char>(ch[0]) < 0x80) {
            auto e = typed_ascii(ch[0]);
            if (!e) {
                error = at_line(line, "cannot type the control character in quoted text");
                return false;
            }
            steps.push_back(ScriptStep{StepKind::Key, *e, 0, "", line});
            continue;
        }
        std::string sjis = utf8_to_sjis(ch);
        if (sjis.empty()) {
            error = at_line(line, "'" + ch + "' has no Shift JIS form");
            return false;
        }
        for (char b : sjis)
            steps.push_back(ScriptStep{StepKind::Key, key_event(static_cast<u16>(SCAN_TEXT << 8 | static_cast<u8>(b)), 0), 0, "", line});
    }
    return true;
}

// A key word: prefixes S- C- G- and then a named key or one printable character.
std::optional<KeyEvent> parse_key_word(std::string word) {
    u8 shift = 0;
    bool prefixed = false;
    while (word.size() > 2 && word[1] == '-' && std::memchr("SCG", word[0], 3)) {
        shift |= word[0] == 'S' ? SHIFT_SHIFT : word[0] == 'C' ? SHIFT_CTRL : SHIFT_GRPH;
        word.erase(0, 2);
        prefixed = true;
    }
    u16 code = 0;
    bool found = false;
    for (const NamedKey& k : NAMED_KEYS) {
        if (word == k.name) {
            code = k.code;
            found = true;
        }
    }
    if (!found) {
        if (word.size() != 1 || static_cast<unsigned char>(word[0]) <= ' ' ||
            static_cast<unsigned char>(word[0]) >= 0x7F)
            return std::nullopt;
        auto k = key_for_char(word[0]);
        if (!k) return std::nullopt;
        // After a prefix a letter names its key alone: C-Q is Ctrl+Q, not Ctrl+Shift+Q.
        bool letter = std::isalpha(static_cast<unsigned char>(word[0])) != 0;
        if (k->needs_shift && !(prefixed && letter)) shift |= SHIFT_SHIFT;
        return key_event(static_cast<u16>(k->key.scan << 8 | key_character(k->key, shift)), shift);
    }
    if (shift & SHIFT_CTRL) code = with_ctrl(code);
    return key_event(code, shift);
}

bool parse_directive(const std::vector<Token>& tokens, std::size_t& i,
                     std::vector<ScriptStep>& steps, std::string& error) {
    const Token& d = tokens[i++];
    auto argument = [&](std::string& out) {
        if (i >= tokens.size() || tokens[i].line != d.line || tokens[i].text.empty()) return false;
        out = tokens[i++].text;
        return true;
    };
    ScriptStep step;
    step.line = d.line;
    if (d.text == "@shot" || d.text == "@text" || d.text == "@title") {
        step.kind = d.text == "@shot"   ? StepKind::Shot
                    : d.text == "@text" ? StepKind::Text
                                        : StepKind::Title;
        if (!argument(step.path)) {
            error = at_line(d.line, d.text + " needs a file name");
            return false;
        }
    } else if (d.text == "@plane") {
        std::string n;
        if (!argument(n) || n.size() != 1 || n[0] < '0' || n[0] > '2') {
            error = at_line(d.line, "@plane needs a plane number 0, 1 or 2");
            return false;
        }
        step.kind = StepKind::Plane;
        step.plane = n[0] - '0';
        if (!argument(step.path)) {
            error = at_line(d.line, "@plane needs a file name after the plane number");
            return false;
        }
    } else {
        error = at_line(d.line, "unknown directive '" + d.text + "'");
        return false;
    }
    steps.push_back(std::move(step));
    return true;
}

}  // namespace

bool parse_key_script(const std::string& script, std::vector<ScriptStep>& steps,
                      std::string& error) {
    std::vector<Token> tokens;
    if (!tokenize(script, tokens, error)) return false;
    std::vector<ScriptStep> parsed;
    for (std::size_t i = 0; i < tokens.size();) {
        const Token& t = tokens[i];
        if (t.quoted) {
            if (!type_text(t.text, t.line, parsed, error)) return false;
            ++i;
        } else if (t.text.size() > 1 && t.text[0] == '@') {
            if (!parse_directive(tokens, i, parsed, error)) return false;
        } else if (auto e = parse_key_word(t.text)) {
            parsed.push_back(ScriptStep{StepKind::Key, *e, 0, "", t.line});
            ++i;
        } else if (utf8_length(static_cast<unsigned char>(t.text[0])) == t.text.size() &&
                   static_cast<unsigned char>(t.text[0]) >= 0xC0) {
            // One non-ASCII character on its own is typed like quoted text.
            if (!type_text(t.text, t.line, parsed, error)) return false;
            ++i;
        } else {
            error = at_line(t.line, "unknown key '" + t.text + "'");
            return false;
        }
    }
    steps = std::move(parsed);
    return true;
}
