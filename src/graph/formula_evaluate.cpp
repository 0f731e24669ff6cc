#include <cfloat>
#include <cmath>
#include <cstdint>

#include "graph/formula.h"

namespace {

// The letter k reads this; every evaluation resets it and nothing else writes it.
std::int16_t k_value = 0;

// Nesting deeper than any formula that fits the formula buffer is refused as malformed,
// so that arbitrary text cannot exhaust the stack.
constexpr int MAX_NESTING = 200;

constexpr std::size_t NUMBER_MAX = 10;
constexpr std::size_t FUNCTION_NAME_MAX = 5;
constexpr std::size_t CONSTANT_NAME_MAX = 3;

constexpr double PI_VALUE = 3.141592653589793;
constexpr double E_VALUE = 2.718281828459045;

// The cursor is shared by all levels of the descent; each level moves it past what it read.
struct Parse {
    const char* cur;
    double x;
    int status;
    int depth;
};

double parse_sum(Parse& p);
double parse_factor(Parse& p);

double fail(Parse& p) {
    p.status = EVAL_MALFORMED;
    return 0;
}

// Records an undefined operation; a malformation, once found, is never overwritten.
double undefined(Parse& p, double contributed) {
    if (p.status == EVAL_OK) p.status = EVAL_UNDEFINED;
    return contributed;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_whole(double v) { return v == std::floor(v); }

// At most ten digits with one optional point. The digits are gathered as an exact integer
// and divided once by an exact power of ten, which rounds exactly as "%lf" does.
double parse_number(Parse& p) {
    std::uint64_t digits = 0;
    const char* point = nullptr;
    const char* const start = p.cur;
    const char* c = start;
    for (; is_digit(*c) || *c == '.'; ++c) {
        if (c - start == NUMBER_MAX) return fail(p);
        if (*c == '.') {
            if (point != nullptr) return fail(p);
            point = c;
        } else {
            digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
        }
    }
    p.cur = c;
    if (point == nullptr) return static_cast<double>(digits);
    static constexpr double powers_of_ten[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5,
                                               1e6, 1e7, 1e8, 1e9, 1e10};
    return static_cast<double>(digits) / powers_of_ten[c - point - 1];
}

double apply_function(Parse& p, const char* name, std::size_t length, double a) {
    auto is = [&](const char* want) {
        std::size_t i = 0;
        while (i < length && want[i] == name[i]) ++i;
        return i == length && want[i] == '\0';
    };
    if (is("sin")) return std::sin(a);
    if (is("cos")) return std::cos(a);
    if (is("tan")) return std::tan(a);
    if (is("ln")) return a > 0 ? std::log(a) : undefined(p, 0);
    if (is("log")) return a > 0 ? std::log10(a) : undefined(p, 0);
    if (is("sq")) return a >= 0 ? std::sqrt(a) : undefined(p, 0);
    return fail(p);
}

double parse_function(Parse& p) {
    char name[FUNCTION_NAME_MAX];
    std::size_t length = 0;
    for (char c = *p.cur; c >= 'a' && c <= 'w' && length < FUNCTION_NAME_MAX; c = *++p.cur) {
        name[length++] = c;
    }
    // The name is judged only after its argument has been read.
    const double argument = parse_factor(p);
    if (p.status == EVAL_MALFORMED) return 0;
    return apply_function(p, name, length, argument);
}

double parse_constant(Parse& p) {
    char name[CONSTANT_NAME_MAX];
    std::size_t length = 0;
    for (char c = *p.cur; c >= 'A' && c <= 'Z' && length < CONSTANT_NAME_MAX; c = *++p.cur) {
        name[length++] = c;
    }
    if (length == 2 && name[0] == 'P' && name[1] == 'I') return PI_VALUE;
    if (length == 1 && name[0] == 'E') return E_VALUE;
    return fail(p);
}

// A sum after an opening character, up to its closing one.
double parse_enclosed(Parse& p, char closing) {
    ++p.cur;
    const double v = parse_sum(p);
    if (p.status == EVAL_MALFORMED) return 0;
    if (*p.cur != closing) return fail(p);
    ++p.cur;
    return v;
}

double factorial(Parse& p, double a) {
    if (!(a >= 0 && a <= 19 && is_whole(a))) return undefined(p, a);
    double product = 1;
    for (int i = 2; i <= static_cast<int>(a); ++i) product *= i;
    return product;
}

double power(Parse& p, double b, double e) {
    const double size = std::fabs(b);
    if (b < 0 && !is_whole(e)) return undefined(p, 0);
    if ((size > 1.1 && e > 30) || (size > 3.5 && e > 10) || (size > 50 && e > 5) ||
        (size > 2000 && e > 1)) {
        return undefined(p, 0);
    }
    if (b == 0 && e == 0) return undefined(p, 0);
    // Squares are the commonest power: b * b is the correctly rounded square, the same
    // value pow gives, at a fraction of its cost.
    const double r = e == 2 ? b * b : std::pow(b, e);
    // The library reports overflow as infinity here; DBL_MAX is the older convention.
    if (r == DBL_MAX || r == -DBL_MAX || !std::isfinite(r)) return undefined(p, 0);
    return r;
}

// Factorials, left to right, then optionally "^" with a signed factor as the exponent,
// so that powers group from the right.
double parse_postfix(Parse& p, double v) {
    if (p.status == EVAL_MALFORMED) return 0;
    while (*p.cur == '!') {
        ++p.cur;
        v = factorial(p, v);
    }
    if (*p.cur == '^') {
        ++p.cur;
        const double e = parse_factor(p);
        if (p.status == EVAL_MALFORMED) return 0;
        v = power(p, v, e);
    }
    return v;
}

// A signed factor: optional sign, primary, postfix. Sign, power and primary share one
// function because calls are most of the evaluator's cost.
double parse_factor(Parse& p) {
    if (++p.depth > MAX_NESTING) return fail(p);
    const char sign = *p.cur;
    if (sign == '+' || sign == '-') ++p.cur;

    double v;
    const char c = *p.cur;
    if (is_digit(c)) {
        v = parse_number(p);
    } else if (c == 'x') {
        ++p.cur;
        v = p.x;
    } else if (c == 'k') {
        ++p.cur;
        v = k_value;
    } else if (c == '(') {
        v = parse_enclosed(p, ')');
    } else if (c == '|') {
        v = std::fabs(parse_enclosed(p, '|'));
    } else if (c >= 'a' && c <= 'w') {
        v = parse_function(p);
    } else if (c >= 'A' && c <= 'Z') {
        v = parse_constant(p);
    } else {
        return fail(p);
    }
    if (*p.cur == '!' || *p.cur == '^') v = parse_postfix(p, v);
    if (p.status == EVAL_MALFORMED) return 0;
    --p.depth;
    return sign == '-' ? -v : v;
}

// Most factors are a bare x or number; they are read here without the full descent.
inline double read_factor(Parse& p) {
    const char c = *p.cur;
    double v;
    if (c == 'x') {
        ++p.cur;
        v = p.x;
    } else if (is_digit(c)) {
        v = parse_number(p);
    } else {
        return parse_factor(p);
    }
    if (*p.cur == '!' || *p.cur == '^') return parse_postfix(p, v);
    return v;
}

// Sums of products, left to right. A product ends before "+" or "-" and at the end of
// the text, ")" or "|"; any other character after a factor must be "*" or "/".
double parse_sum(Parse& p) {
    double sum = 0;
    char sum_op = 0;
    for (;;) {
        double product = read_factor(p);
        if (p.status == EVAL_MALFORMED) return 0;
        char op = *p.cur;
        while (op == '*' || op == '/') {
            ++p.cur;
            const double f = read_factor(p);
            if (p.status == EVAL_MALFORMED) return 0;
            if (op == '*') {
                product *= f;
            } else if (f == 0) {
                product = undefined(p, 0);
            } else {
                product /= f;
            }
            op = *p.cur;
        }
        if (op != '\0' && op != ')' && op != '|' && op != '+' && op != '-') return fail(p);

        sum = sum_op == 0 ? product : sum_op == '+' ? sum + product : sum - product;
        if (op != '+' && op != '-') return sum;
        sum_op = op;
        ++p.cur;
    }
}

}  // namespace

double evaluate_formula(const char* formula, double x, int& status) {
    k_value = 0;
    if (formula == nullptr) {
        status = EVAL_MALFORMED;
        return 0;
    }
    Parse p{formula, x, EVAL_OK, 0};
    const double v = parse_sum(p);
    if (*p.cur != '\0') p.status = EVAL_MALFORMED;
    status = p.status;
    return v;
}
