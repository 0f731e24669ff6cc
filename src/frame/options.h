#pragma once
// The command line: five passes for the process-wide flags, three more for a batch run.
// Matching folds ASCII letters only; within a pass the last matching argument wins.
// argv[0] is the program name and is never matched.
#include <string>

#include "editor/editor_state.h"
#include "pc98/types.h"

constexpr int BATCH_NAME_SIZE = 20;  // at most 19 characters
constexpr int SCALE_DIGITS_MAX = 9;  // characters after "-X"

struct BatchParams {
    char input_name[BATCH_NAME_SIZE] = "";
    char output_name[BATCH_NAME_SIZE] = "";
    i16 scale = 0;  // percent
};

bool starts_with_nocase(const char* arg, const char* prefix);
bool ends_with_nocase(const char* arg, const char* suffix);

// "--help" and "-h" ask for the option summary as "-?" does, the way desktop programs take them.
bool is_help_request(const char* arg);
// "--version" anywhere on the line: the program prints version_line() and ends.
bool asks_for_version(int argc, const char* const* argv);
const char* version_line();

// Passes 1 to 5: wide_screen, picture_ext, pck_mode and run_mode (help requests included).
void read_options(int argc, const char* const* argv, ProcessState& state);
// Passes 6 to 8. A value that does not fit its field is refused: false, and error holds a
// message in UTF-8 naming the argument.
bool read_batch_options(int argc, const char* const* argv, BatchParams& params, std::string& error);
