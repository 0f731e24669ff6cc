// One confirmed graph across the whole drawing area: preview, picture plane and picture text
// (three passes, one evaluation per column each, and the well-formedness check) against the
// same evaluations of the same formula at the same x without anything around them, measured in
// the same run. Prints the time ratio (goal: at most 2). The work file is appended to in the
// temporary directory; on a busy disk its appends decide the figure, so TMPDIR may name a memory
// file system to measure the program rather than the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "graph/formula.h"
#include "graph/plot_graph.h"
#include "pair_ratio.h"
#include "pc98/machine.h"
#include "pc98/text_screen.h"
#include "picture/work_file.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr u16 KEY_RETURN = 0x1C0D;
constexpr const char* TYPED = "x^3+x^2-2x+1";

// 600 columns wide, 40 dots per unit: x from -7.5 to 7.5.
GraphFrame full_width_frame() {
    GraphFrame f;
    f.cx = 20;
    f.cy = 40;
    f.qx = 620;
    f.qy = 300;
    f.sx = 320;
    f.sy = 170;
    f.ux = 360;
    f.uy = 130;
    return f;
}

std::string prepared_formula() {
    char prepared[PREPARED_TEXT_MAX + 1];
    insert_implicit_products(TYPED, prepared, sizeof prepared);
    return prepared;
}

// Confirms every question at once.
class ReturnHost : public Host {
public:
    bool wait_for_input() override {
        push_key(KEY_RETURN);
        return true;
    }
    void bell() override {}
};

void BM_confirmed_graph(benchmark::State& state) {
    ScratchDir scratch(true);
    ReturnHost host;
    reset_machine();
    set_host(&host);
    txt_init();
    process() = ProcessState{};
    // The run's work file, held open as the editor holds it; without it every flush would
    // fail and ask to try again.
    if (create_work_file() != 2) {
        state.SkipWithError("no work file");
        return;
    }
    const GraphFrame frame = full_width_frame();
    const std::string formula = prepared_formula();
    int pending_count = 0;
    for (auto _ : state) {
        reset_graph_zoom();
        if (plot_graph(frame, formula.c_str(), pending_count, 0, -999, 999) != PLOT_DONE)
            state.SkipWithError("the graph was not finished");
        std::error_code ignored;
        if (state.iterations() % 1024 == 0) fs::resize_file(WORK_FILE_NAME, 0, ignored);
    }
    remove_work_file();
    set_host(nullptr);
    reset_machine();
}

void BM_bare_evaluations(benchmark::State& state) {
    const GraphFrame frame = full_width_frame();
    const std::string formula = prepared_formula();
    const double x_unit = frame.ux - frame.sx;
    // The check at 0, then each column three times, as the plotter evaluates them.
    std::vector<double> xs{0.0};
    for (int pass = 0; pass < 3; ++pass)
        for (int column = frame.cx; column < frame.qx; ++column)
            xs.push_back((column - frame.sx) / x_unit);
    int status = 0;
    for (auto _ : state) {
        for (double x : xs) benchmark::DoNotOptimize(evaluate_formula(formula.c_str(), x, status));
    }
}

BENCHMARK(BM_confirmed_graph);
BENCHMARK(BM_bare_evaluations);

}  // namespace

int main(int argc, char** argv) {
    return run_pair_benchmarks(argc, argv, "BM_confirmed_graph", "BM_bare_evaluations",
                               "confirmed graph time / bare evaluation time", "graph", 2);
}
