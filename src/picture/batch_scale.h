#pragma once
// Batch scaling: a saved picture file enlarged or reduced by a whole percentage, line by line,
// into a new file beside the output, which then takes the output's name. No work file is
// involved, so a batch run never disturbs an editor running in the same directory.
#include <functional>
#include <string>

// Every failure leaves an existing output file as it was and nothing beside it.
constexpr int SCALE_DONE = 0;
constexpr int SCALE_RENAME_FAILED = -1;
constexpr int SCALE_NO_TEMPORARY = -2;  // no new file could be made beside the output
constexpr int SCALE_NO_INPUT = -3;
constexpr int SCALE_DECLINED = -4;       // not a picture file, and the answer was no
constexpr int SCALE_READ_FAILED = -5;
constexpr int SCALE_WRITE_FAILED = -6;
constexpr int SCALE_OUTPUT_IS_WORK_FILE = -7;  // an editor's work file, deleted when it ends
constexpr int SCALE_NO_OUTPUT_NAME = -8;
constexpr int SCALE_OUTPUT_READ_ONLY = -9;     // or not an ordinary file
constexpr int SCALE_NOT_A_NUMBER = -10;        // a number converts to something unwritable

// Where a conversion failed: the input's line (counted by reads, from 1) for
// SCALE_NOT_A_NUMBER, the errno of the failing call otherwise.
struct ScaleFailure {
    long line = 0;
    int error = 0;
};

constexpr int SCALE_READ_SIZE = 80;  // a read takes at most 79 characters
constexpr double SCALE_FIXED_POINT = 170.0;

// Asked when the input's first line does not begin like a picture file; gets the Shift JIS
// question text and returns 1 to go on.
using HeaderQuestion = std::function<int(const char* text)>;

int scale_picture_file(const char* input, const char* output, int percent, const HeaderQuestion& ask,
                       ScaleFailure* failure = nullptr);

enum class LineScaled { kept, dropped, not_a_number };

// Converts one read (at most 79 characters, its line feed included if it had one) and appends
// the result to out. not_a_number when a converted value is infinite or undefined ("1e308"
// enlarged), which no picture can hold.
LineScaled scale_line(const char* line, int length, int percent, std::string& out);
