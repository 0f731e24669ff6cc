#pragma once
// Key scripts: the text format the headless runner reads (README, "Key scripts").
#include <string>
#include <vector>

#include "pc98/machine.h"

enum class StepKind { Key, Shot, Plane, Text, Title };

// One step of a script: a key event to push, or a directive to run at the next wait.
struct ScriptStep {
    StepKind kind = StepKind::Key;
    KeyEvent key;      // Key
    int plane = 0;     // Plane
    std::string path;  // Shot, Plane, Text, Title
    int line = 0;      // script line, for messages
};

// Parses a whole script. On failure returns false and sets error to "line N: ..." (UTF-8).
bool parse_key_script(const std::string& script, std::vector<ScriptStep>& steps,
                      std::string& error);
