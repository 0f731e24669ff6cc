/*
 * Composes the title from the session's file name and unsaved flag, then sets it; an empty name
 * adds no dash.
 */
#include "editor/window_title.h"

#include "pc98/machine.h"

std::string window_title(const char* file_name, bool unsaved) {
    std::string title = "VELDOR";
    if (file_name[0] != '\0') title += std::string(" - ") + file_name;
    if (unsaved) title += " *";
    return title;
}

void show_window_title(const EditorState& st) {
    set_window_title(window_title(st.file_name, process().unsaved != 0));
}
