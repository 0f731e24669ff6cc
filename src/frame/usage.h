#pragma once
// The option summary printed by "-?".

// The summary as the program holds it, Shift JIS, each line ending in "\n".
const char* usage_text();
// Sets the text attribute and prints the summary on standard output, as UTF-8.
void show_usage();
