#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graph/formula.h"

namespace {

bool starts_implicit_factor(char c) {
    return c == 'x' || c == 'X' || c == 's' || c == 'c' || c == 't' || c == 'l' || c == '(';
}

bool ends_factor(char c) { return (c >= '0' && c <= '9') || c == 'x' || c == ')'; }

bool is_domain_separator(char c) { return c == '[' || c == ',' || c == ']'; }

// Skips separators, terminates the piece that follows and returns it (nullptr when none is
// left). Unlike strtok it keeps no hidden state: `rest` carries the position.
char* next_piece(char*& rest) {
    while (*rest != '\0' && is_domain_separator(*rest)) ++rest;
    if (*rest == '\0') return nullptr;
    char* piece = rest;
    while (*rest != '\0' && !is_domain_separator(*rest)) ++rest;
    if (*rest != '\0') *rest++ = '\0';
    return piece;
}

bool is_number_char(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

// A domain bound in decimal notation; text that is no number reads as 0. The piece is cut
// before anything strtod would read beyond plain decimals (hexadecimal, "inf", "nan").
double read_bound(char* piece) {
    char* p = piece;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    char* end = p;
    while (is_number_char(*end)) ++end;
    const char kept = *end;
    *end = '\0';
    const double value = std::strtod(piece, nullptr);
    *end = kept;
    return value;
}

}  // namespace

void insert_implicit_products(const char* typed, char* out, std::size_t out_size) {
    if (out_size == 0) return;
    std::size_t n = 0;
    const std::size_t limit = out_size - 1;
    for (std::size_t i = 0; typed != nullptr && typed[i] != '\0'; ++i) {
        if (i > 0 && starts_implicit_factor(typed[i]) && ends_factor(typed[i - 1])) {
            if (n == limit) break;
            out[n++] = '*';
        }
        if (n == limit) break;
        out[n++] = typed[i];
    }
    out[n] = '\0';
}

void split_formula_and_domain(char* prepared, int pi_mode, char* formula, std::size_t formula_size,
                              double& x1, double& x2) {
    x1 = -999;
    x2 = 999;
    if (formula_size == 0) return;
    formula[0] = '\0';
    if (prepared == nullptr) return;

    char* rest = prepared;
    const char* text = next_piece(rest);
    if (text == nullptr) return;
    const std::size_t length = std::min(std::strlen(text), formula_size - 1);
    std::memcpy(formula, text, length);
    formula[length] = '\0';

    if (char* piece = next_piece(rest)) x1 = read_bound(piece);
    if (char* piece = next_piece(rest)) x2 = read_bound(piece);
    if (pi_mode == 1) {
        x1 *= 3.14;
        x2 *= 3.14;
    }
}
