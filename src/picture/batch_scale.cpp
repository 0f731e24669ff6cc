/*
 * Scaling splits each read into tokens, maps those that start with a digit and joins everything
 * again with separators rebuilt from the line's rule. That rule comes from single characters at
 * fixed positions, and it also decides how numbers are mapped. The text collects in one string,
 * which scale_line appends to and scale_picture_file writes out in blocks to the replacement file.
 * Once the result code leaves SCALE_DONE, reading stops, and the replacement is then finished as a
 * failure.
 */
#include "picture/batch_scale.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "picture/file_replacement.h"
#include "picture/full_write.h"
#include "picture/picture_header.h"
#include "picture/tpic_writers.h"
#include "picture/work_file.h"

namespace {

enum class Rule { general, arc, put, centre, copy };
enum class Mapping { about_fixed_point, pure_scale, unchanged };

constexpr int HEADER_LINES = 4;
constexpr std::size_t SCALE_WRITE_BLOCK = 8192;

constexpr int ARC_COUNT_STOP = 21;

// Only characters at fixed indexes count, and the first match wins. "\special{ar" has 'a' at index
// 9 and is an arc; "\special{pa" has 'p' and 'a' at 9 and 10, matches no test and is general.
Rule rule_of(const char* line, int length) {
    // Reads past the end give '\0', so short lines fall through to the general rule.
    auto at = [&](int i) { return i < length ? line[i] : '\0'; };
    if (at(9) == 'a' || (at(9) == 'i' && at(10) == 'a')) return Rule::arc;
    if (at(10) == 'h' || at(10) == 'n' || at(10) == 'p' || at(9) == 'd') return Rule::copy;
    if (at(1) == 'p') return Rule::put;
    if (at(2) == 'C') return Rule::centre;
    return Rule::general;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The line feed is no delimiter, so it stays attached to the last token.
bool is_delimiter(char c, Rule rule) {
    return c == ' ' || c == ',' || c == '(' || c == ')' || (c == '{' && rule == Rule::centre);
}

// The longest prefix of the token that reads as a decimal number; the token starts with a
// digit. Hexadecimal and other forms strtod would take are not numbers here.
double leading_number(const char* token, int length) {
    int digits = 0;
    long long whole = 0;
    while (digits < length && is_digit(token[digits])) {
        whole = whole * 10 + (token[digits] - '0');
        // Stopping at 16 digits keeps the sum within long long; the count of 16 then rules out the
        // shortcut below.
        if (++digits > 15) break;
    }
    int i = digits;
    while (i < length && is_digit(token[i])) ++i;
    int end = i;
    if (i < length && token[i] == '.') {
        ++i;
        while (i < length && is_digit(token[i])) ++i;
        end = i;
    }
    // An exponent counts only with a digit after it: "3e" reads as 3, "3e2" as 300.
    if (i < length && (token[i] == 'e' || token[i] == 'E')) {
        int j = i + 1;
        if (j < length && (token[j] == '+' || token[j] == '-')) ++j;
        if (j < length && is_digit(token[j])) {
            while (j < length && is_digit(token[j])) ++j;
            end = j;
        }
    }
    if (end == digits && digits <= 15) return static_cast<double>(whole);  // exact, no strtod
    // A token is at most 79 characters, so the terminating zero still fits.
    char text[SCALE_READ_SIZE];
    std::memcpy(text, token, static_cast<std::size_t>(end));
    text[end] = '\0';
    return std::strtod(text, nullptr);
}

// At 50 percent, 370 about the fixed point becomes (200 * 50) / 100 + 170 = 270, while a radius of
// 7 gives 3.5 and is cut to 3.
double map_number(double v, int percent, Mapping mapping) {
    double scaled;
    switch (mapping) {
    case Mapping::about_fixed_point:
        scaled = ((v - SCALE_FIXED_POINT) * percent) / 100 + SCALE_FIXED_POINT;
        break;
    case Mapping::pure_scale:
        scaled = (percent * v) / 100;
        break;
    default:
        return v;
    }
    // Small sizes become whole numbers; + 0.0 turns a truncated -0.4 into 0, not "-0".
    if (scaled < 5) scaled = std::trunc(scaled) + 0.0;
    return scaled;
}

// Positions count the numbers of an arc line from 1; 5 to 20 pass unchanged.
Mapping arc_mapping(int position) {
    if (position <= 2) return Mapping::about_fixed_point;  // centre
    if (position <= 4) return Mapping::pure_scale;         // radii
    if (position < ARC_COUNT_STOP) return Mapping::unchanged;  // angles
    return Mapping::about_fixed_point;
}

// The separator before token `index`: one character, or none ('\0').
char separator(Rule rule, int index) {
    static const char put[] = {'\0', '(', ',', ')'};
    static const char centre[] = {'\0', ' ', '{', ','};
    if (rule == Rule::put && index < 4) return put[index];
    if (rule == Rule::centre && index < 4) return centre[index];
    return ' ';
}

}  // namespace

// For "\special{pa 370 170}%" at 50 percent the tokens become "\special{pa", "270" and "170", and
// the lost ending is put back after the loop.
LineScaled scale_line(const char* line, int length, int percent, std::string& out) {
    Rule rule = rule_of(line, length);
    if (rule == Rule::copy) {
        out.append(line, static_cast<std::size_t>(length));
        return LineScaled::kept;
    }
    if (length > 5 && line[5] == 'p') return LineScaled::dropped;  // "\end{picture}": written at the end

    std::size_t start = out.size();
    int token_index = 0;
    int arc_position = 0;
    bool converted = false;
    int i = 0;
    for (;;) {
        while (i < length && is_delimiter(line[i], rule)) ++i;
        if (i >= length) break;
        int begin = i;
        while (i < length && !is_delimiter(line[i], rule)) ++i;
        // The index advances for every token, number or not, because the put and centre tables are
        // indexed by token.
        if (char sep = separator(rule, token_index++)) out += sep;
        if (!is_digit(line[begin])) {
            out.append(line + begin, static_cast<std::size_t>(i - begin));
            continue;
        }
        Mapping mapping = Mapping::about_fixed_point;
        if (rule == Rule::arc) {
            // The counter sticks at ARC_COUNT_STOP, so later numbers share one mapping.
            if (arc_position < ARC_COUNT_STOP) ++arc_position;
            mapping = arc_mapping(arc_position);
        }
        double value = map_number(leading_number(line + begin, i - begin), percent, mapping);
        // The tokens already appended stay in out; the caller has to cut them off.
        if (!std::isfinite(value)) return LineScaled::not_a_number;
        char text[32];
        int n = format_number(text, sizeof text, value);
        out.append(text, static_cast<std::size_t>(n));
        converted = true;
    }
    // A converted last token loses what followed its digits, brace and line feed included. Text
    // copied with its line feed needs no new ending.
    if (converted && (out.size() == start || out.back() != '\n')) out += "}%\n";
    if ((rule == Rule::general || rule == Rule::arc) && out.size() > start)
        out.erase(start, 1);  // the blank before the first token
    return LineScaled::kept;
}

int scale_picture_file(const char* input, const char* output, int percent, const HeaderQuestion& ask,
                       ScaleFailure* failure) {
    ScaleFailure ignored_failure;
    ScaleFailure& why = failure ? *failure : ignored_failure;
    // Clears what an earlier call may have left in the caller's struct.
    why = ScaleFailure{};
    if (output[0] == '\0') return SCALE_NO_OUTPUT_NAME;
    std::string out_path(output);
    std::size_t slash = out_path.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : out_path.substr(0, slash + 1);
    // Compared without the directory, so the name is refused wherever the output lies.
    if (out_path.substr(dir.size()) == WORK_FILE_NAME) return SCALE_OUTPUT_IS_WORK_FILE;

    // The editor refuses a read-only target; so does the batch run, whoever runs it.
    struct stat info;
    bool exists = stat(output, &info) == 0;
    if (exists && !may_replace(info)) return SCALE_OUTPUT_READ_ONLY;

    // "rb+" does not truncate, but it needs write permission on the input too.
    std::FILE* in = std::fopen(input, "rb+");
    if (!in) {
        why.error = errno;
        return SCALE_NO_INPUT;
    }
    // The new picture is made beside the output and renamed over it only when complete, so a
    // failure costs nothing and the output may sit on any file system.
    Replacement r;
    if (!begin_replacement(output, exists ? &info : nullptr, "veldor-scale", r)) {
        // errno is saved first, since fclose may change it.
        why.error = errno;
        std::fclose(in);
        return SCALE_NO_TEMPORARY;
    }

    int result = SCALE_DONE;
    std::string out(PICTURE_HEADER);
    out.reserve(SCALE_WRITE_BLOCK + SCALE_READ_SIZE * 2);
    char line[SCALE_READ_SIZE];
    long reads = 0;
    // A longer line arrives as several reads, each counted and given a rule of its own.
    while (result == SCALE_DONE && std::fgets(line, SCALE_READ_SIZE, in)) {
        ++reads;
        if (reads == 1 && line[1] != 'V' &&
            ask("このﾌｧｲﾙは正常に読み込めません(Ret:続行/else:中止 ) ") != 1) {
            result = SCALE_DECLINED;
            break;
        }
        // The first four reads are dropped because PICTURE_HEADER already stands in out.
        if (reads <= HEADER_LINES) continue;
        std::size_t kept = out.size();
        if (scale_line(line, static_cast<int>(std::strlen(line)), percent, out) ==
            LineScaled::not_a_number) {
            // Removes the half-converted line.
            out.resize(kept);
            why.line = reads;
            result = SCALE_NOT_A_NUMBER;
        } else if (out.size() >= SCALE_WRITE_BLOCK) {
            if (!write_fully(r.fd, out.data(), out.size())) {
                why.error = errno;
                result = SCALE_WRITE_FAILED;
            }
            out.clear();
        }
    }
    // fgets returns null at the end of the file and on an error alike; ferror tells them apart.
    if (result == SCALE_DONE && std::ferror(in)) {
        why.error = errno;
        result = SCALE_READ_FAILED;
    }
    std::fclose(in);
    if (result == SCALE_DONE) {
        // scale_line dropped the input's own end line, so the ending is added here once.
        out += PICTURE_END;
        if (!write_fully(r.fd, out.data(), out.size())) {
            why.error = errno;
            result = SCALE_WRITE_FAILED;
        }
    }
    // The rename replaces an existing output in one step: the old one survives any failure.
    Replaced replaced = finish_replacement(r, result == SCALE_DONE);
    // An earlier failure keeps its own code and errno.
    if (result == SCALE_DONE && replaced != Replaced::yes) {
        why.error = errno;
        result = replaced == Replaced::not_renamed ? SCALE_RENAME_FAILED : SCALE_WRITE_FAILED;
    }
    return result;
}
