/*
 * Takes a formula through the three stages from typed text to a value: stars are written where a
 * product is implied, the text is cut into a formula and the two ends of its domain, and the
 * formula is evaluated at an x. The order matters, as the evaluator refuses both 2x and x,1 as
 * malformed. Results come back through buffers, references and a status, so several tests preset
 * these or put guard bytes behind them to expose missing or excess writes. Numbers and powers are
 * compared bit for bit with the C library.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graph/formula.h"

namespace {

// --- implicit products -------------------------------------------------------------------

struct InsertCase {
    const char* typed;
    const char* prepared;
};

TEST(InsertImplicitProducts, WritesStarOnlyAfterDigitXOrParenthesis) {
    // A star goes before an x of either case, a function name or an opening parenthesis when the
    // character just before it is a digit, a lower-case x or a closing parenthesis. In xsinx the s
    // follows an x and gets a star, while the last x follows n and gets none. sin2x becomes
    // sin2*x, which the evaluator reads as sin(2) times x.
    const InsertCase cases[] = {
        {"2x", "2*x"},
        {"xsinx", "x*sinx"},
        {"sinxcosx", "sinx*cosx"},
        {"(x+2)(x-1)", "(x+2)*(x-1)"},
        {"2(x+1)", "2*(x+1)"},
        {"x^3+x^2-2x+1", "x^3+x^2-2*x+1"},
        {"sin2x", "sin2*x"},
        {"xx", "x*x"},
        {"3lnx", "3*lnx"},
        {"2tanx+xlogx", "2*tanx+x*logx"},
        {"2X", "2*X"},
        {"(x+1)2", "(x+1)2"},  // nothing is inserted before a digit, "|", "P", "E" or "k"
        {"2|x|", "2|x|"},
        {"2PI", "2PI"},
        {"PIx", "PIx"},
        {"2E", "2E"},
        {"2k", "2k"},
        {"ksinx", "ksinx"},    // only a lower-case x counts before the insertion point
        {"Xsinx", "Xsinx"},
        {"2 x", "2 x"},
        {"x", "x"},
        {"(x)", "(x)"},
        {"", ""},
    };
    for (const InsertCase& c : cases) {
        char out[PREPARED_TEXT_MAX + 1];
        insert_implicit_products(c.typed, out, sizeof out);
        EXPECT_STREQ(out, c.prepared) << "typed: " << c.typed;
    }
}

// The prepared text grows from 7 to 9 characters here, so stars inserted in place would show in
// the copy.
TEST(InsertImplicitProducts, LeavesTypedTextUnchanged) {
    const char typed[] = "2x(x+1)";
    char copy[sizeof typed];
    std::memcpy(copy, typed, sizeof typed);
    char out[PREPARED_TEXT_MAX + 1];
    insert_implicit_products(copy, out, sizeof out);
    EXPECT_STREQ(copy, typed);
    EXPECT_STREQ(out, "2*x*(x+1)");
}

// A buffer with a guard zone behind the part handed out, to see overruns.
struct GuardedBuffer {
    static constexpr char GUARD = '#';
    // Allocates 16 bytes more than size, all filled with GUARD. The tested function is told only
    // size, so a short overrun lands in memory the vector owns and can be inspected, and even a
    // size of 0 gives a usable pointer.
    explicit GuardedBuffer(std::size_t handed_out) : size(handed_out), bytes(handed_out + 16, GUARD) {}
    char* data() { return bytes.data(); }
    bool guard_intact() const {
        for (std::size_t i = size; i < bytes.size(); ++i)
            if (bytes[i] != GUARD) return false;
        return true;
    }
    std::size_t size;
    std::vector<char> bytes;
};

TEST(InsertImplicitProducts, CutsLongResultsToTheBuffer) {
    struct Case {
        std::string typed;
        std::size_t size;
        std::string prepared;
    };
    const std::string forty_x(40, 'x');  // 79 characters once prepared
    std::string x_star_x;
    for (int i = 0; i < 40; ++i) x_star_x += i == 0 ? "x" : "*x";
    // Forty x take 40 letters and 39 stars, 79 characters, which with the terminator fill the
    // buffer of 80. One more x would need 81 characters, so its star and letter are both dropped.
    // A size of 3 holds 2* and the terminator, a size of 1 the terminator alone.
    const Case cases[] = {
        {forty_x, PREPARED_TEXT_MAX + 1, x_star_x},
        {forty_x + "x", PREPARED_TEXT_MAX + 1, x_star_x},
        {std::string(200, '1'), PREPARED_TEXT_MAX + 1, std::string(79, '1')},
        {"2x", 3, "2*"},  // the star fits, the x does not
        {"2x", 2, "2"},
        {"2x", 1, ""},
    };
    for (const Case& c : cases) {
        GuardedBuffer out(c.size);
        insert_implicit_products(c.typed.c_str(), out.data(), c.size);
        EXPECT_EQ(std::string(out.data()), c.prepared) << c.typed << " into " << c.size;
        EXPECT_TRUE(out.guard_intact()) << c.typed << " into " << c.size;
    }
    // With size 0 there is no room even for a terminator, so nothing may be written and the result
    // cannot be read as a string.
    GuardedBuffer none(0);
    insert_implicit_products("2x", none.data(), 0);
    EXPECT_TRUE(none.guard_intact());
}

// --- formula and domain --------------------------------------------------------------------

struct SplitCase {
    const char* prepared;
    // When 1, both ends are multiplied by 3.14, the defaults -999 and 999 included; [0,2] then
    // gives 0 to 6.28.
    int pi_mode;
    const char* formula;
    double x1;
    double x2;
};

TEST(SplitFormulaAndDomain, CutsAtBracketsAndCommas) {
    // The first non-empty piece is the formula, the second x1, the third x2, and an end without a
    // piece keeps its default. So in [1,2] the 1 becomes the formula, 2 becomes x1 and x2 stays
    // 999. A piece is read as a number as far as it goes: 5mm gives 5, and 0x10 stops at the x and
    // gives 0.
    const SplitCase cases[] = {
        {"x*sinx[-1,1]", 0, "x*sinx", -1, 1},
        {"x[0,2]", 1, "x", 0, 2 * 3.14},
        {"x", 0, "x", -999, 999},
        {"x", 1, "x", -999 * 3.14, 999 * 3.14},
        {"x[3]", 0, "x", 3, 999},
        {"x[3]", 1, "x", 3 * 3.14, 999 * 3.14},
        {"x[2,-1]", 0, "x", 2, -1},            // taken as typed, even reversed
        {"x[1,2,3]", 0, "x", 1, 2},            // further pieces are ignored
        {"x[[1,,2]]", 0, "x", 1, 2},           // runs of separators cut once
        {"x,1", 0, "x", 1, 999},               // a comma ends the formula
        {"[1,2]", 0, "1", 2, 999},             // no empty pieces, not even the first
        {"x[a,b]", 0, "x", 0, 0},              // no number reads as 0
        {"x[ 1.5e1,-2.5]", 0, "x", 15, -2.5},  // blanks, sign, point and exponent
        {"x[1.5e,+.5]", 0, "x", 1.5, 0.5},
        {"x[0x10,inf]", 0, "x", 0, 0},         // only decimal notation counts
        {"x[nan,5mm]", 0, "x", 0, 5},
        {"", 0, "", -999, 999},
        {"[],", 0, "", -999, 999},
    };
    for (const SplitCase& c : cases) {
        char prepared[PREPARED_TEXT_MAX + 1];
        std::snprintf(prepared, sizeof prepared, "%s", c.prepared);
        // The outputs start with values that no case expects, so one left unset fails, even where
        // the expected formula is empty.
        char formula[FORMULA_TEXT_MAX + 1] = "stale";
        double x1 = 12345;
        double x2 = 12345;
        split_formula_and_domain(prepared, c.pi_mode, formula, sizeof formula, x1, x2);
        EXPECT_STREQ(formula, c.formula) << c.prepared;
        EXPECT_DOUBLE_EQ(x1, c.x1) << c.prepared << " pi " << c.pi_mode;
        EXPECT_DOUBLE_EQ(x2, c.x2) << c.prepared << " pi " << c.pi_mode;
    }
}

TEST(SplitFormulaAndDomain, CutsLongFormulasToTheBuffer) {
    // Seventy digits are more than the 59 the formula buffer keeps. The ends must still come from
    // the brackets behind the full formula, not from the digits that were cut off.
    std::string text(70, '1');
    text += "[4,5]";
    std::vector<char> prepared(text.begin(), text.end());
    prepared.push_back('\0');
    GuardedBuffer formula(FORMULA_TEXT_MAX + 1);
    double x1 = 0;
    double x2 = 0;
    split_formula_and_domain(prepared.data(), 0, formula.data(), formula.size, x1, x2);
    EXPECT_EQ(std::string(formula.data()), std::string(59, '1'));
    EXPECT_TRUE(formula.guard_intact());
    EXPECT_EQ(x1, 4);
    EXPECT_EQ(x2, 5);
}

TEST(SplitFormulaAndDomain, TypedTextThroughBothSteps) {
    char prepared[PREPARED_TEXT_MAX + 1];
    // The opening bracket after x draws no star, so the domain reaches the second step as typed.
    insert_implicit_products("xsinx[-1,1]", prepared, sizeof prepared);
    char formula[FORMULA_TEXT_MAX + 1];
    double x1 = 0;
    double x2 = 0;
    split_formula_and_domain(prepared, 0, formula, sizeof formula, x1, x2);
    EXPECT_STREQ(formula, "x*sinx");
    EXPECT_EQ(x1, -1);
    EXPECT_EQ(x2, 1);
}

// --- evaluation --------------------------------------------------------------------------

constexpr double ANY = 0;  // value not checked (malformed)

struct EvalCase {
    const char* formula;
    double x;
    double value;
    int status;
};

TEST(EvaluateFormula, ValuesAndStatuses) {
    const double pi = 3.141592653589793;
    // A power binds tighter than a sign in front and groups from the right: -x^2 at 3 is -9, and
    // 2^3^2 is 2^9 = 512. A function takes in a power but not a product: sinx^2 at 2 is sin(4),
    // sin2*x at 3 is sin(2) * 3. An undefined operation marks the status and evaluation goes on
    // with 0, or with the operand for a factorial: 1/x*2+5 at 0 gives 5, and 20! gives 20. Some
    // power limits are shown from both sides, such as 4^10 accepted and 4^11 refused.
    const EvalCase cases[] = {
        // precedence, signs and grouping
        {"x^3+x^2-2*x+1", 2, 9, EVAL_OK},
        {"|(x+2)*(x-1)|", 0, 2, EVAL_OK},
        {"1-2-3", 0, -4, EVAL_OK},
        {"8/4/2", 0, 1, EVAL_OK},
        {"1+2*3", 0, 7, EVAL_OK},
        {"-x^2", 3, -9, EVAL_OK},
        {"-2^2", 0, -4, EVAL_OK},
        {"2^-1", 0, 0.5, EVAL_OK},
        {"2^3^2", 0, 512, EVAL_OK},
        {"x^2^3", 2, 256, EVAL_OK},
        {"2*-x", 3, -6, EVAL_OK},
        {"x+-1", 3, 2, EVAL_OK},
        {"x--1", 3, 4, EVAL_OK},
        {"+x", 3, 3, EVAL_OK},
        {"||x|-5|", 2, 3, EVAL_OK},
        {"|x|*|x-4|", -1, 5, EVAL_OK},
        // factorials
        {"5!", 0, 120, EVAL_OK},
        {"0!", 0, 1, EVAL_OK},
        {"3!!", 0, 720, EVAL_OK},
        {"19!", 0, 121645100408832000.0, EVAL_OK},
        {"x!^2", 3, 36, EVAL_OK},
        {"2^x!", 3, 64, EVAL_OK},
        {"20!", 0, 20, EVAL_UNDEFINED},
        {"2.5!", 0, 2.5, EVAL_UNDEFINED},
        {"(-1)!", 0, -1, EVAL_UNDEFINED},
        // numbers
        {"1234567890", 0, 1234567890, EVAL_OK},
        {"0.00000001", 0, 1e-8, EVAL_OK},
        {"1.", 0, 1, EVAL_OK},
        {"007", 0, 7, EVAL_OK},
        // functions, constants, variables
        {"sinx^2", 2, std::sin(4.0), EVAL_OK},
        {"sin(x)^2", 2, std::sin(4.0), EVAL_OK},
        {"sin2*x", 3, std::sin(2.0) * 3, EVAL_OK},
        {"sin-x", 1, -std::sin(1.0), EVAL_OK},
        {"x*sinx", 2, 2 * std::sin(2.0), EVAL_OK},
        {"cosPI", 0, -1, EVAL_OK},
        {"tanx", 1, std::tan(1.0), EVAL_OK},
        {"lnE", 0, 1, EVAL_OK},
        {"log(x+1)-sqx", 9, -2, EVAL_OK},
        {"sq0", 0, 0, EVAL_OK},
        {"PI", 0, pi, EVAL_OK},
        {"E", 0, 2.718281828459045, EVAL_OK},
        {"k", 5, 0, EVAL_OK},
        {"k+x", 5, 5, EVAL_OK},
        // powers at and beyond their limits
        {"(-2)^3", 0, -8, EVAL_OK},
        {"0^2", 0, 0, EVAL_OK},
        {"1.1^100", 0, std::pow(1.1, 100), EVAL_OK},
        {"4^10", 0, 1048576, EVAL_OK},
        {"51^5", 0, std::pow(51.0, 5), EVAL_OK},
        {"2001^1", 0, 2001, EVAL_OK},
        {"(-8)^(1/3)", 0, 0, EVAL_UNDEFINED},
        {"0^0", 0, 0, EVAL_UNDEFINED},
        {"10^31", 0, 0, EVAL_UNDEFINED},
        {"(-2)^31", 0, 0, EVAL_UNDEFINED},
        {"4^11", 0, 0, EVAL_UNDEFINED},
        {"51^6", 0, 0, EVAL_UNDEFINED},
        {"2001^2", 0, 0, EVAL_UNDEFINED},
        {"0^-1", 0, 0, EVAL_UNDEFINED},      // overflow of the power function
        {"0.5^-2000", 0, 0, EVAL_UNDEFINED},
        {"1+0^0", 0, 1, EVAL_UNDEFINED},
        // other undefined operations still give a value
        {"log(x+1)-sqx", -0.5, std::log10(0.5), EVAL_UNDEFINED},
        {"ln(x)+1", -1, 1, EVAL_UNDEFINED},
        {"lnx", 0, 0, EVAL_UNDEFINED},
        {"sq(x)", -1, 0, EVAL_UNDEFINED},
        {"1/x*2", 0, 0, EVAL_UNDEFINED},
        {"1/x*2+5", 0, 5, EVAL_UNDEFINED},
        {"1/x", 0, 0, EVAL_UNDEFINED},
        {"lnx+sqx", -1, 0, EVAL_UNDEFINED},
        // malformed texts, whatever x is
        {"x)", 0, ANY, EVAL_MALFORMED},
        {"(x", 0, ANY, EVAL_MALFORMED},
        {"x 2", 0, ANY, EVAL_MALFORMED},
        {" x", 0, ANY, EVAL_MALFORMED},
        {"2..5", 0, ANY, EVAL_MALFORMED},
        {".5", 0, ANY, EVAL_MALFORMED},
        {"12345678901", 0, ANY, EVAL_MALFORMED},
        {"1.234567890", 0, ANY, EVAL_MALFORMED},
        {"1e5", 0, ANY, EVAL_MALFORMED},
        {"PIE", 0, ANY, EVAL_MALFORMED},
        {"pi", 0, ANY, EVAL_MALFORMED},
        {"PIx", 0, ANY, EVAL_MALFORMED},
        {"2x", 0, ANY, EVAL_MALFORMED},
        {"(x+1)2", 0, ANY, EVAL_MALFORMED},
        {"2|x|", 0, ANY, EVAL_MALFORMED},
        {"X", 0, ANY, EVAL_MALFORMED},
        {"y", 0, ANY, EVAL_MALFORMED},
        {"sqrt(x)", 4, ANY, EVAL_MALFORMED},
        {"sin", 0, ANY, EVAL_MALFORMED},
        {"sinsinx", 0, ANY, EVAL_MALFORMED},
        {"--x", 0, ANY, EVAL_MALFORMED},
        {"2^--1", 0, ANY, EVAL_MALFORMED},
        {"x+", 0, ANY, EVAL_MALFORMED},
        {"*x", 0, ANY, EVAL_MALFORMED},
        {"x^", 0, ANY, EVAL_MALFORMED},
        {"()", 0, ANY, EVAL_MALFORMED},
        {"||", 0, ANY, EVAL_MALFORMED},
        {"|x", 0, ANY, EVAL_MALFORMED},
        {"x|", 0, ANY, EVAL_MALFORMED},
        {"x,1", 0, ANY, EVAL_MALFORMED},
        {"", 0, ANY, EVAL_MALFORMED},
        // a malformation overrides an earlier undefined operation
        {"ln(x)+)", -1, ANY, EVAL_MALFORMED},
        {"1/x+sq", 0, ANY, EVAL_MALFORMED},
    };
    for (const EvalCase& c : cases) {
        int status = 99;
        const double value = evaluate_formula(c.formula, c.x, status);
        EXPECT_EQ(status, c.status) << c.formula << " at x = " << c.x;
        // A malformed text promises no value, so only its status is compared.
        if (c.status != EVAL_MALFORMED) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.formula << " at x = " << c.x;
        }
    }
}

TEST(EvaluateFormula, StatusStartsAfreshOnEveryCall) {
    int status = 0;
    evaluate_formula("lnx", -1, status);
    ASSERT_EQ(status, EVAL_UNDEFINED);
    // The value 0 is also what lnx gives where it is undefined, so only the status on the next
    // line tells the two apart.
    EXPECT_EQ(evaluate_formula("lnx", 1, status), 0);
    EXPECT_EQ(status, EVAL_OK);
    evaluate_formula("x)", 1, status);
    ASSERT_EQ(status, EVAL_MALFORMED);
    EXPECT_EQ(evaluate_formula("x+1", 1, status), 2);
    EXPECT_EQ(status, EVAL_OK);
}

TEST(EvaluateFormula, NumbersReadAsPercentLf) {
    // Each text has at most ten characters, the point included, which is the longest number the
    // evaluator accepts: 1.234567890 with eleven is malformed in the table above.
    const char* numbers[] = {"0.1",        "0.3",        "1.7",        "123.456",
                             "9999999999", "0.99999999", "3.14159265", "2.71828182",
                             "1234.56789", "0.00000007", "5.55555555", "98765.4321"};
    for (const char* text : numbers) {
        double expected = 0;
        ASSERT_EQ(std::sscanf(text, "%lf", &expected), 1);
        int status = 0;
        const double value = evaluate_formula(text, 0, status);
        EXPECT_EQ(status, EVAL_OK) << text;
        EXPECT_EQ(value, expected) << text;  // bit for bit
    }
}

TEST(EvaluateFormula, PowersMatchTheLibraryPowerFunction) {
    struct Case {
        const char* formula;
        double exponent;
    };
    const Case cases[] = {{"x^2", 2}, {"x^3", 3}, {"x^0.5", 0.5}, {"x^-2", -2}, {"x^2.5", 2.5}};
    for (const Case& c : cases) {
        // Steps grow with x, so small bases are sampled closely and 2000 is still reached quickly.
        // Bases stay positive because x^0.5 and x^2.5 have no real value below zero, and under
        // 2000 because 2001^2 already counts as undefined.
        for (double x = 0.001; x < 2000; x = x * 1.0137 + 0.00071) {
            int status = 0;
            EXPECT_EQ(evaluate_formula(c.formula, x, status), std::pow(x, c.exponent))
                << c.formula << " at x = " << x;  // bit for bit
        }
    }
    // Negative bases are tried with the whole exponent 2 only. A refused power would give 0 and so
    // miss the library's value, which exposes it without a check of the status.
    for (double x = -2000; x <= 2000; x += 0.37) {
        int status = 0;
        EXPECT_EQ(evaluate_formula("x^2", x, status), std::pow(x, 2.0)) << x;
    }
}

TEST(EvaluateFormula, DeepNestingIsRefusedNotOverflowed) {
    auto nested = [](std::size_t depth) {
        return std::string(depth, '(') + "x" + std::string(depth, ')');
    };
    int status = 0;
    // A formula of at most FORMULA_TEXT_MAX characters cannot nest deeper than this, so this depth
    // has to work: 59 parentheses on each side, and the value is still x.
    EXPECT_EQ(evaluate_formula(nested(FORMULA_TEXT_MAX).c_str(), 3, status), 3);
    EXPECT_EQ(status, EVAL_OK);
    // Recursion without a limit could run out of stack at this depth; the evaluator has to stop
    // and report the text as malformed.
    evaluate_formula(nested(100000).c_str(), 3, status);
    EXPECT_EQ(status, EVAL_MALFORMED);
    evaluate_formula(std::string(100000, '|').c_str(), 3, status);
    EXPECT_EQ(status, EVAL_MALFORMED);
    std::string chain;
    // One function name directly after another is malformed even once, as in sinsinx; a chain of
    // fifty thousand must end the same way without exhausting the stack.
    for (int i = 0; i < 50000; ++i) chain += "sin";
    evaluate_formula((chain + "x").c_str(), 3, status);
    EXPECT_EQ(status, EVAL_MALFORMED);
}

TEST(EvaluateFormula, TypedExamplesThroughPreparation) {
    struct Case {
        const char* typed;
        double x;
        double value;
    };
    // None of these has a domain, so the cutting step is left out. The product between bars at 0
    // is |2 * -1| = 2, and log(x+1)-sqx at 9 is 1 - 3 = -2, sq being the square root.
    const Case cases[] = {
        {"x^3+x^2-2x+1", 2, 9},
        {"log(x+1)-sqx", 9, -2},
        {"xsinx", 2, 2 * std::sin(2.0)},
        {"|(x+2)(x-1)|", 0, 2},
        {"sinxcosx", 1, std::sin(1.0) * std::cos(1.0)},
        {"2(x+1)", 1, 4},
    };
    for (const Case& c : cases) {
        char prepared[PREPARED_TEXT_MAX + 1];
        insert_implicit_products(c.typed, prepared, sizeof prepared);
        int status = 99;
        EXPECT_DOUBLE_EQ(evaluate_formula(prepared, c.x, status), c.value) << c.typed;
        EXPECT_EQ(status, EVAL_OK) << c.typed;
    }
}

}  // namespace
