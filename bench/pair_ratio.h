#pragma once
// Runs the benchmarks of a file and prints the time of one of them over the time of its
// baseline, both measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

class PairRatioReporter : public benchmark::ConsoleReporter {
public:
    PairRatioReporter(std::string ours, std::string baseline)
        : ours_name_(std::move(ours)), baseline_name_(std::move(baseline)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            if (run.benchmark_name() == ours_name_) ours_ = run.GetAdjustedRealTime();
            if (run.benchmark_name() == baseline_name_) baseline_ = run.GetAdjustedRealTime();
        }
    }

    // label describes the ratio, what names it when it was not measured.
    void print_ratio(const char* label, const char* what, int goal) const {
        if (ours_ > 0 && baseline_ > 0)
            std::printf("\n%s: %.2f (goal: at most %d)\n", label, ours_ / baseline_, goal);
        else
            std::printf("\n%s ratio not measured\n", what);
    }

private:
    std::string ours_name_, baseline_name_;
    double ours_ = 0, baseline_ = 0;
};

inline int run_pair_benchmarks(int argc, char** argv, const char* ours, const char* baseline,
                               const char* label, const char* what, int goal) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PairRatioReporter reporter(ours, baseline);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio(label, what, goal);
    benchmark::Shutdown();
    return 0;
}
