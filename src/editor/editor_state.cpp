/*
 * Holds the two shared records as function-local statics, built on first use.
 */
#include "editor/editor_state.h"

ProcessState& process() {
    static ProcessState state;
    return state;
}

EditorState& editor_state() {
    static EditorState state;
    return state;
}
