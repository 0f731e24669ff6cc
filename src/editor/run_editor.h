#pragma once
// The interactive editor: one run from the created work file until the user quits.

// Returns when the user quits, or at once when the work file cannot be created again.
void run_editor();

// The shift state the commands compare: CAPS and KANA dropped, SHIFT as 1; a state with
// GRPH or CTRL is returned as it is (Ctrl gives 16, Ctrl with CAPS 18).
int reduce_shift_state(int raw);
