#pragma once
// The fixed order in which the program takes the machine over and gives it back.

// Start-up steps up to and including reading the options into process(). Returns false when
// the graphics could not be opened.
bool start_up(int argc, const char* const* argv);
// The exit steps; prints the option summary in usage mode.
void exit_sequence();
