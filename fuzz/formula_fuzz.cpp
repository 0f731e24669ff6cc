// Arbitrary bytes through the three formula functions: no crash, no sanitizer report,
// no hang, and the buffers handed in are never written past their size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graph/formula.h"

namespace {

constexpr char GUARD = '\x5a';
constexpr std::size_t GUARD_BYTES = 8;

void check_guard(const std::vector<char>& buffer, std::size_t used) {
    for (std::size_t i = used; i < buffer.size(); ++i)
        if (buffer[i] != GUARD) std::abort();
}

void check_status(int status) {
    if (status != EVAL_OK && status != EVAL_MALFORMED && status != EVAL_UNDEFINED) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the buffer sizes and pi mode; the rest is the typed text.
    const std::uint8_t control = data[0];
    std::vector<char> typed(reinterpret_cast<const char*>(data) + 1,
                            reinterpret_cast<const char*>(data) + size);
    typed.push_back('\0');

    // The raw text straight into the evaluator, at a few x, including long texts.
    static const double xs[] = {0, -1, 2.5, 1e300, -0.5};
    int status = 0;
    for (double x : xs) {
        evaluate_formula(typed.data(), x, status);
        check_status(status);
    }

    const std::size_t prepared_size = (control & 0x80) ? (control & 0x0f) : PREPARED_TEXT_MAX + 1;
    std::vector<char> prepared(prepared_size + GUARD_BYTES, GUARD);
    insert_implicit_products(typed.data(), prepared.data(), prepared_size);
    check_guard(prepared, prepared_size);
    if (prepared_size == 0) return 0;
    if (std::strlen(prepared.data()) >= prepared_size) std::abort();

    const std::size_t formula_size = (control & 0x40) ? ((control >> 4) & 0x03) : FORMULA_TEXT_MAX + 1;
    std::vector<char> formula(formula_size + GUARD_BYTES, GUARD);
    double x1 = 0;
    double x2 = 0;
    split_formula_and_domain(prepared.data(), control & 1, formula.data(), formula_size, x1, x2);
    check_guard(formula, formula_size);
    check_guard(prepared, prepared_size);
    if (formula_size == 0) return 0;
    if (std::strlen(formula.data()) >= formula_size) std::abort();

    const double samples[] = {0, x1, x2, (x1 + x2) / 2};
    for (double x : samples) {
        evaluate_formula(formula.data(), x, status);
        check_status(status);
    }
    return 0;
}
