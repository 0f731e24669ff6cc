#pragma once
// The four lines every picture file begins with, as the work file starts.
//
// "\unitlength 4736sp" is 0.001 in to the scaled point: TeX rounds a decimal such as
// "0.001in" to 66/65536 in, which would move every \put 0.7% away from the tpic graphics
// (tpic coordinates are milli-inches whatever the unit length). The "%" after the pen size
// keeps that line's end from becoming a space that shifts the whole picture right of its texts.
// Older files with "\unitlength 0.001in " and a bare "\special{pn 10}" are read just the same.
constexpr const char PICTURE_HEADER[] =
    "%VELDOR Ver2.9\n"
    "\\unitlength 4736sp\n"
    "\\begin{picture}(50,100)\n"
    "\\special{pn 10}%\n";
constexpr int PICTURE_HEADER_LINES = 4;
// The line every picture file ends with.
constexpr const char PICTURE_END[] = "\\end{picture}\n";
