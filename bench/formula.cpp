// Evaluations per second of the graph help's example formulas: our evaluator, which reads
// the text again on every call, against muParser's bytecode on the same formulas and the
// same x, measured in the same run. Prints the time ratio per formula (goal: at most 5).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "graph/formula.h"

#if __has_include(<muParser.h>)
#include <muParser.h>
#define HAVE_MUPARSER 1
#endif

namespace {

struct Example {
    const char* name;
    const char* typed;     // as the user types it, prepared before timing
    const char* muparser;  // the same formula in muParser's syntax
};

const Example EXAMPLES[] = {
    {"cubic", "x^3+x^2-2x+1", "x^3+x^2-2*x+1"},
    {"log_sqrt", "log(x+1)-sqx", "log10(x+1)-sqrt(x)"},
    {"x_sin_x", "xsinx", "x*sin(x)"},
    {"abs_product", "|(x+2)(x-1)|", "abs((x+2)*(x-1))"},
};
constexpr int EXAMPLE_COUNT = sizeof EXAMPLES / sizeof EXAMPLES[0];

// The plotter steps x across the frame; here over [0, 4), where all four are defined.
constexpr int SAMPLE_COUNT = 4000;
double sample_x(long i) { return 0.001 * static_cast<double>(i % SAMPLE_COUNT); }

std::string prepared_formula(const Example& e) {
    char prepared[PREPARED_TEXT_MAX + 1];
    insert_implicit_products(e.typed, prepared, sizeof prepared);
    return prepared;
}

void BM_veldor(benchmark::State& state) {
    const std::string formula = prepared_formula(EXAMPLES[state.range(0)]);
    long i = 0;
    int status = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluate_formula(formula.c_str(), sample_x(i++), status));
    }
    if (status == EVAL_MALFORMED) state.SkipWithError("formula rejected");
    state.SetItemsProcessed(state.iterations());
}

#ifdef HAVE_MUPARSER
void BM_muparser(benchmark::State& state) {
    const Example& e = EXAMPLES[state.range(0)];
    const std::string ours = prepared_formula(e);
    double x = 0;
    mu::Parser parser;
    try {
        parser.DefineVar("x", &x);
        parser.SetExpr(e.muparser);
        // Both must compute the same function, or the comparison means nothing.
        for (int s = 1; s < SAMPLE_COUNT; s += 97) {
            x = sample_x(s);
            int status = 0;
            const double want = evaluate_formula(ours.c_str(), x, status);
            if (std::fabs(parser.Eval() - want) > 1e-12 * (1 + std::fabs(want))) {
                state.SkipWithError("muParser and our evaluator disagree");
                return;
            }
        }
    } catch (const mu::Parser::exception_type& error) {
        state.SkipWithError(error.GetMsg().c_str());
        return;
    }
    long i = 0;
    for (auto _ : state) {
        x = sample_x(i++);
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetItemsProcessed(state.iterations());
}
#endif

void register_benchmarks() {
    for (int n = 0; n < EXAMPLE_COUNT; ++n) {
        benchmark::RegisterBenchmark((std::string("veldor/") + EXAMPLES[n].name).c_str(), BM_veldor)
            ->Arg(n);
#ifdef HAVE_MUPARSER
        benchmark::RegisterBenchmark((std::string("muparser/") + EXAMPLES[n].name).c_str(),
                                     BM_muparser)
            ->Arg(n);
#endif
    }
}

// Keeps the mean time per evaluation of each benchmark (over repetitions, if asked for),
// for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration) {
                Mean& m = times_[run.run_name.str()];
                m.sum += run.GetAdjustedRealTime();
                ++m.count;
            } else if (run.aggregate_name == "mean") {
                aggregate_means_[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
    }

    void print_ratios() const {
        std::printf("\nour time / muParser time per evaluation (goal: at most 5)\n");
        for (const Example& e : EXAMPLES) {
            const double ours = mean(std::string("veldor/") + e.name + "/");
            const double theirs = mean(std::string("muparser/") + e.name + "/");
            if (ours > 0 && theirs > 0) {
                std::printf("  %-14s %-16s %6.2f\n", e.name, e.typed, ours / theirs);
            } else {
                std::printf("  %-14s %-16s (not measured)\n", e.name, e.typed);
            }
        }
    }

private:
    struct Mean {
        double sum = 0;
        int count = 0;
    };

    // Benchmark names end in their argument, so they are found by what comes before it.
    double mean(const std::string& prefix) const {
        for (const auto& [name, m] : times_) {
            if (name.compare(0, prefix.size(), prefix) == 0 && m.count > 0) return m.sum / m.count;
        }
        for (const auto& [name, time] : aggregate_means_) {
            if (name.compare(0, prefix.size(), prefix) == 0) return time;
        }
        return 0;
    }

    std::map<std::string, Mean> times_;
    std::map<std::string, double> aggregate_means_;  // when only aggregates are reported
};

}  // namespace

int main(int argc, char** argv) {
    register_benchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
