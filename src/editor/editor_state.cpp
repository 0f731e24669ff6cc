#include "editor/editor_state.h"

ProcessState& process() {
    static ProcessState state;
    return state;
}
