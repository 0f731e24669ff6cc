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

struct Parse {
    const char* text;
    std::size_t pos;
    double x;
    int status;
    int depth;
};

double parse_sum(Parse& p);
double parse_signed_factor(Parse& p);

bool malformed(const Parse& p) { return p.status == EVAL_MALFORMED; }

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
    int decimals = 0;
    bool point = false;
    std::size_t length = 0;
    for (char c = p.text[p.pos]; is_digit(c) || c == '.'; c = p.text[++p.pos]) {
        if (++length > NUMBER_MAX) return fail(p);
        if (c == '.') {
            if (point) return fail(p);
            point = true;
            continue;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (point) ++decimals;
    }
    static constexpr double powers_of_ten[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5,
                                               1e6, 1e7, 1e8, 1e9, 1e10};
    return static_cast<double>(digits) / powers_of_ten[decimals];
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
    for (char c = p.text[p.pos]; c >= 'a' && c <= 'w' && length < FUNCTION_NAME_MAX;
         c = p.text[++p.pos]) {
        name[length++] = c;
    }
    // The name is judged only after its argument has been read.
    const double argument = parse_signed_factor(p);
    if (malformed(p)) return 0;
    return apply_function(p, name, length, argument);
}

double parse_constant(Parse& p) {
    char name[CONSTANT_NAME_MAX];
    std::size_t length = 0;
    for (char c = p.text[p.pos]; c >= 'A' && c <= 'Z' && length < CONSTANT_NAME_MAX;
         c = p.text[++p.pos]) {
        name[length++] = c;
    }
    if (length == 2 && name[0] == 'P' && name[1] == 'I') return PI_VALUE;
    if (length == 1 && name[0] == 'E') return E_VALUE;
    return fail(p);
}

// A sum between the opening character (already seen) and its closing one.
double parse_enclosed(Parse& p, char closing) {
    ++p.pos;
    const double v = parse_sum(p);
    if (malformed(p)) return 0;
    if (p.text[p.pos] != closing) return fail(p);
    ++p.pos;
    return v;
}

double parse_primary(Parse& p) {
    const char c = p.text[p.pos];
    if (is_digit(c)) return parse_number(p);
    if (c == 'x') {
        ++p.pos;
        return p.x;
    }
    if (c == 'k') {
        ++p.pos;
        return k_value;
    }
    if (c == '(') return parse_enclosed(p, ')');
    if (c == '|') return std::fabs(parse_enclosed(p, '|'));
    if (c >= 'a' && c <= 'w') return parse_function(p);
    if (c >= 'A' && c <= 'Z') return parse_constant(p);
    return fail(p);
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
    const double r = std::pow(b, e);
    // The library reports overflow as infinity here; DBL_MAX is the older convention.
    if (r == DBL_MAX || r == -DBL_MAX || !std::isfinite(r)) return undefined(p, 0);
    return r;
}

double parse_power(Parse& p) {
    double v = parse_primary(p);
    if (malformed(p)) return 0;
    while (p.text[p.pos] == '!') {
        ++p.pos;
        v = factorial(p, v);
    }
    if (p.text[p.pos] == '^') {
        ++p.pos;
        const double e = parse_signed_factor(p);
        if (malformed(p)) return 0;
        v = power(p, v, e);
    }
    return v;
}

double parse_signed_factor(Parse& p) {
    if (++p.depth > MAX_NESTING) return fail(p);
    const char sign = p.text[p.pos];
    if (sign == '+' || sign == '-') ++p.pos;
    const double v = parse_power(p);
    --p.depth;
    if (malformed(p)) return 0;
    return sign == '-' ? -v : v;
}

double parse_product(Parse& p) {
    double v = parse_signed_factor(p);
    while (!malformed(p)) {
        const char op = p.text[p.pos];
        if (op == '\0' || op == ')' || op == '|' || op == '+' || op == '-') break;
        if (op != '*' && op != '/') return fail(p);
        ++p.pos;
        const double f = parse_signed_factor(p);
        if (malformed(p)) break;
        if (op == '*') {
            v *= f;
        } else if (f == 0) {
            v = undefined(p, 0);
        } else {
            v /= f;
        }
    }
    return malformed(p) ? 0 : v;
}

double parse_sum(Parse& p) {
    double v = parse_product(p);
    while (!malformed(p)) {
        const char op = p.text[p.pos];
        if (op != '+' && op != '-') break;
        ++p.pos;
        const double term = parse_product(p);
        if (malformed(p)) break;
        v = op == '+' ? v + term : v - term;
    }
    return malformed(p) ? 0 : v;
}

}  // namespace

double evaluate_formula(const char* formula, double x, int& status) {
    k_value = 0;
    if (formula == nullptr) {
        status = EVAL_MALFORMED;
        return 0;
    }
    Parse p{formula, 0, x, EVAL_OK, 0};
    const double v = parse_sum(p);
    if (p.text[p.pos] != '\0') p.status = EVAL_MALFORMED;
    status = p.status;
    return v;
}
