#pragma once
// The program's one life: start-up, one run mode, exit. Returns the exit status:
// 0 done, 1 a failure (reported on stderr), 2 an option refused, 3 the key script ran out.

constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_OPTION = 2;
constexpr int EXIT_KEYS_EXHAUSTED = 3;

int program_main(int argc, const char* const* argv);
