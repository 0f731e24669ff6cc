#pragma once
// The framed yes/no confirmation dialog answered with 1 or 2.

// Returns 1 (yes) or 2 (no). An empty question shows the fixed one.
int confirm_yes_no(int x, int y, const char* question);
int confirm_dialog(int x, int y, int width, int has_question, int kind, const char* question);
