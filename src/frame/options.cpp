/*
 * Turns the command line into flags and batch values by scanning all the arguments once per
 * option, so that the order of the passes, not of the arguments, settles a conflict between
 * options. read_options fills the process state and refuses nothing; read_batch_options checks
 * each name and scale through take_name and take_scale and stops at the first that does not fit.
 */
#include "frame/options.h"

#include <cstdlib>
#include <cstring>

namespace {

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads n characters of both strings without looking for a terminator, so callers compare the
// lengths first.
bool equal_nocase(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

// The argument without its first `skip` characters; empty when it is shorter than that.
const char* tail(const char* arg, std::size_t skip) {
    return std::strlen(arg) < skip ? "" : arg + skip;
}

// The name starts after three characters, so "-O=A.FIG" stores "A.FIG" and a bare "-O" stores an
// empty name. The length is checked before the copy, which leaves room for the terminating zero.
bool take_name(const char* arg, char* field, const char* what, std::string& error) {
    const char* value = tail(arg, 3);
    if (std::strlen(value) >= BATCH_NAME_SIZE) {
        error = std::string("the ") + what + " file name in '" + arg + "' is longer than " +
                std::to_string(BATCH_NAME_SIZE - 1) + " characters";
        return false;
    }
    std::strcpy(field, value);
    return true;
}

bool take_scale(const char* arg, i16& scale, std::string& error) {
    const char* digits = tail(arg, 2);
    if (std::strlen(digits) > SCALE_DIGITS_MAX) {
        error = std::string("the scale in '") + arg + "' is longer than " +
                std::to_string(SCALE_DIGITS_MAX) + " characters";
        return false;
    }
    // A whole number or nothing: "-X", "-Xabc" or "-X12abc" read as 0 or 12 would collapse
    // the picture without a word.
    const char* p = digits;
    if (*p == '-' || *p == '+') ++p;
    bool whole = *p != '\0';
    for (; *p; ++p) whole = whole && *p >= '0' && *p <= '9';
    if (!whole) {
        error = std::string("the scale in '") + arg + "' is not a whole percentage";
        return false;
    }
    // At most nine characters, so atoi cannot overflow; the field itself is 16 bits.
    int value = std::atoi(digits);
    // Five digits pass the length check yet may not fit: "-X40000" is refused here, while "-X-50"
    // is stored as -50.
    if (value < -32768 || value > 32767) {
        error = std::string("the scale in '") + arg + "' does not fit a 16-bit percentage";
        return false;
    }
    scale = static_cast<i16>(value);
    return true;
}

}  // namespace

bool starts_with_nocase(const char* arg, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    return std::strlen(arg) >= n && equal_nocase(arg, prefix, n);
}

bool ends_with_nocase(const char* arg, const char* suffix) {
    std::size_t len = std::strlen(arg);
    std::size_t n = std::strlen(suffix);
    return len >= n && equal_nocase(arg + len - n, suffix, n);
}

bool is_help_request(const char* arg) {
    return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}

bool asks_for_version(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) return true;
    return false;
}

const char* version_line() { return "VELDOR " VELDOR_VERSION "\n"; }

void read_options(int argc, const char* const* argv, ProcessState& state) {
    for (int i = 1; i < argc; ++i)
        if (ends_with_nocase(argv[i], "-W")) state.wide_screen = 1;
    for (int i = 1; i < argc; ++i)
        if (starts_with_nocase(argv[i], "-p=")) {
            // Always the last three characters: "-p=JPEG" gives "PEG", "-p=" gives "-p=".
            std::strcpy(state.picture_ext, argv[i] + std::strlen(argv[i]) - 3);
        }
    for (int i = 1; i < argc; ++i)
        if (starts_with_nocase(argv[i], "-pck")) state.pck_mode = 1;
    // The next pass can override this one: with both "-?" and "-X50" on the line the mode ends as
    // RUN_BATCH, whichever of them comes first.
    for (int i = 1; i < argc; ++i)
        if (starts_with_nocase(argv[i], "-?") || is_help_request(argv[i])) state.run_mode = RUN_USAGE;
    for (int i = 1; i < argc; ++i)
        if (starts_with_nocase(argv[i], "-X")) state.run_mode = RUN_BATCH;
}

// Every matching argument is checked, even one that a later match would replace, so "-X12abc -X50"
// is refused. On refusal params may already hold values from earlier arguments.
bool read_batch_options(int argc, const char* const* argv, BatchParams& params, std::string& error) {
    for (int i = 1; i < argc; ++i)
        if (starts_with_nocase(argv[i], "-I") && !take_name(argv[i], params.input_name, "input", error))
            return false;
    for (int i = 1; i < argc; ++i)
        if (starts_with_nocase(argv[i], "-O") &&
            !take_name(argv[i], params.output_name, "output", error))
            return false;
    for (int i = 1; i < argc; ++i)
        if (starts_with_nocase(argv[i], "-X") && !take_scale(argv[i], params.scale, error))
            return false;
    return true;
}
