#pragma once
// The formula language of the function-graph command: preparing the typed text and
// evaluating a formula for one x. The evaluator re-reads the text on every call and
// allocates nothing, so the plotter can call it once per sample.
#include <cstddef>

constexpr int EVAL_OK = 0;          // well formed and defined at this x
constexpr int EVAL_MALFORMED = -1;  // not a formula; the value must not be used
constexpr int EVAL_UNDEFINED = -2;  // well formed, but an operation is undefined at this x

// Sizes of the buffers the graph command keeps (each plus the terminating zero).
constexpr std::size_t PREPARED_TEXT_MAX = 79;
constexpr std::size_t FORMULA_TEXT_MAX = 59;

// Copies `typed` into `out`, writing "*" where a product is left implicit ('2x', 'xsinx',
// '(x+2)(x-1)'). The result is cut to out_size - 1 characters and always terminated.
void insert_implicit_products(const char* typed, char* out, std::size_t out_size);

// Cuts the prepared text (in place) at "[", "," and "]": the first piece is the formula
// (cut to formula_size - 1 characters), the next two the domain bounds, which default
// to -999 and 999 and are multiplied by 3.14 when pi_mode is 1.
void split_formula_and_domain(char* prepared, int pi_mode, char* formula, std::size_t formula_size,
                              double& x1, double& x2);

// Value of the formula at x; status gets EVAL_OK, EVAL_MALFORMED or EVAL_UNDEFINED.
double evaluate_formula(const char* formula, double x, int& status);
