#pragma once
// The window title: the picture's name and whether it has unsaved drawing, as desktop
// editors show it ("VELDOR - SAMPLE.FIG *").
#include <string>

#include "editor/editor_state.h"

std::string window_title(const char* file_name, bool unsaved);
// Puts the title of the running session on the window.
void show_window_title(const EditorState& st);
