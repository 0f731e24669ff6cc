#pragma once
// Batch scaling: a saved picture file enlarged or reduced by a whole percentage, line by line,
// into the work file, which then takes the output's name.
#include <functional>
#include <string>

constexpr int SCALE_DONE = 0;
constexpr int SCALE_RENAME_FAILED = -1;  // the converted text stays in the work file
// The failures below leave an existing output file as it was.
constexpr int SCALE_NO_WORK_FILE = -2;   // nothing written at all
constexpr int SCALE_NO_INPUT = -3;
constexpr int SCALE_DECLINED = -4;       // not a picture file, and the answer was no
constexpr int SCALE_READ_FAILED = -5;
constexpr int SCALE_WRITE_FAILED = -6;
constexpr int SCALE_OUTPUT_IS_WORK_FILE = -7;  // it would be deleted right afterwards

constexpr int SCALE_READ_SIZE = 80;  // a read takes at most 79 characters
constexpr double SCALE_FIXED_POINT = 170.0;

// Asked when the input's first line does not begin like a picture file; gets the Shift JIS
// question text and returns 1 to go on.
using HeaderQuestion = std::function<int(const char* text)>;

int scale_picture_file(const char* input, const char* output, int percent, const HeaderQuestion& ask);

// Converts one read (at most 79 characters, its line feed included if it had one) and appends
// the result to out. Returns false for a line that is dropped.
bool scale_line(const char* line, int length, int percent, std::string& out);
