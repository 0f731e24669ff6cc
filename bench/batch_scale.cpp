// Batch scaling of a large picture file against a plain line-by-line copy of the same file
// through the same calls (fgets of 79 characters, block writes into a new file beside the
// output, synced and renamed), measured in the same run. Prints the time ratio (goal: at most 3) and the peak memory
// after files of two sizes (goal: no growth with the file).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "picture/batch_scale.h"
#include "picture/full_write.h"
#include "picture/pending_lines.h"
#include "picture/tpic_writers.h"
#include "picture/work_file.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr long SMALL_BYTES = 10L * 1024 * 1024;
constexpr const char* END = "\\end{picture}\n";

// Writes one drawing's worth of every record kind through the writers, as the editor does.
int write_drawing(int n, int k) {
    auto& slots = pending_lines();
    auto fixed = [&](int count, const char* text) {
        std::snprintf(slots[count], PENDING_LINE_SIZE, "%s", text);
        return count_pending_line(count);
    };
    int x = 40 + k % 500, y = 40 + (k * 7) % 300;
    n = fixed(n, "\\special{pn 20}%\n");
    n = write_line(n, x, y, x + 37, y + 11, 1 + k % 2);
    if (n + 10 > FLUSH_THRESHOLD) n = flush_pending_lines(n);
    n = write_arrow(n, x, y, x - 23, y + 19, 1);
    n = write_box(k % 3 == 0 ? 99 : k % 11, n, x, y, x + 50, y + 30, 1, k % 2);
    n = write_arc(slots[n], x, y, 13 + k % 40, 13 + k % 40, 0, 6.28319, 1, n);
    n = write_arc(slots[n], x, y, 21, 9, 1.5707963, 3.1415926, 0, n);
    n = fixed(n, "\\special{sh 1}%\n");
    n = write_arc(slots[n], x + 5, y + 5, -99, -99, 0, 6.28319, 1, n);
    n = fixed(n, "% PaintBox\n");
    write_shading(slots[n], 0);
    n = count_pending_line(n);
    for (int i = 0; i < 4; ++i) n = write_path_point(n, (x + i * 9) * 10, (y + i * i) * 10);
    write_path_end(slots[n], 0);
    n = count_pending_line(n);
    write_center(slots[n], x + 13, y + 4);
    n = count_pending_line(n);
    n = fixed(n, "% OffPaintBox\n");
    n = fixed(n, "%VARNstart\n");
    for (int i = 0; i < 6; ++i) n = write_path_point(n, (x + i) * 10 + 3, (y - i * i) * 10 + 7);
    n = fixed(n, "\\special{fp}%\n%VARNend\n");
    n = fixed(n, "\\special{ip}%\n%VARNstart\n");
    for (int i = 0; i < 5; ++i) n = write_path_point(n, (x + i * 3) * 10, (y + i) * 10);
    n = fixed(n, "\\special{da 0.1 0.05}%\n");
    n = fixed(n, "\\special{sp 0}%\n");
    n = fixed(n, "\\special{ip}%\n%VARNend\n");
    char text[PENDING_LINE_SIZE];
    std::snprintf(text, sizeof text, "\\special{ip}%%\n\\put(%d,%d){label, %d (of many)}%%\n",
                  (x - 38) * 10, (53 - y) * 10, k);
    return fixed(n, text);
}

struct Files {
    ScratchDir scratch{true};
    std::map<long, std::string> inputs;  // size asked for -> file name

    Files() {
        for (long bytes : {SMALL_BYTES, 2 * SMALL_BYTES}) {
            std::string name = "in" + std::to_string(bytes >> 20) + ".fig";
            create_work_file();
            clear_pending_lines();
            int n = 0;
            for (int k = 0; static_cast<long>(fs::file_size(WORK_FILE_NAME)) < bytes;)
                for (int j = 0; j < 200; ++j) n = write_drawing(n, k++);
            flush_pending_lines(n);
            int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || !copy_work_file(fd) || !write_fully(fd, END, std::strlen(END))) std::abort();
            close(fd);
            remove_work_file();
            inputs[bytes] = name;
        }
    }
};

Files& files() {
    static Files f;
    return f;
}

long peak_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The baseline: the scaler's own reads and writes (a new file beside the output, written in
// blocks, synced and renamed over it) with nothing done to the lines.
void plain_copy(const char* input, const char* output) {
    std::FILE* in = std::fopen(input, "rb+");
    char temp[] = "veldor-copy-XXXXXX";
    int fd = mkstemp(temp);
    std::string out;
    char line[SCALE_READ_SIZE];
    while (std::fgets(line, SCALE_READ_SIZE, in)) {
        out.append(line);
        if (out.size() >= 8192) {
            write_fully(fd, out.data(), out.size());
            out.clear();
        }
    }
    std::fclose(in);
    out += END;
    write_fully(fd, out.data(), out.size());
    fsync(fd);
    close(fd);
    std::rename(temp, output);
}

void BM_PlainCopy(benchmark::State& state) {
    const std::string& input = files().inputs.at(state.range(0));
    for (auto _ : state) {
        plain_copy(input.c_str(), "copy.fig");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(fs::file_size(input)));
}

void BM_BatchScale(benchmark::State& state) {
    const std::string& input = files().inputs.at(state.range(0));
    int result = 0;
    for (auto _ : state) {
        result = scale_picture_file(input.c_str(), "scaled.fig", 120, [](const char*) { return 0; });
    }
    if (result != SCALE_DONE) state.SkipWithError("scaling failed");
    state.SetBytesProcessed(state.iterations() * static_cast<long>(fs::file_size(input)));
    state.counters["peak_rss_kb"] = static_cast<double>(peak_rss_kb());
}

BENCHMARK(BM_PlainCopy)->Arg(SMALL_BYTES)->Arg(2 * SMALL_BYTES)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchScale)->Arg(SMALL_BYTES)->Arg(2 * SMALL_BYTES)->Unit(benchmark::kMillisecond);

// Keeps the mean time per run of each benchmark for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
                if (run.counters.count("peak_rss_kb"))
                    rss_[run.benchmark_name()] = run.counters.at("peak_rss_kb");
            }
    }
    void print_summary() const {
        for (long bytes : {SMALL_BYTES, 2 * SMALL_BYTES}) {
            std::string arg = "/" + std::to_string(bytes);
            auto copy = times_.find("BM_PlainCopy" + arg);
            auto scale = times_.find("BM_BatchScale" + arg);
            if (copy == times_.end() || scale == times_.end() || copy->second <= 0) continue;
            std::printf("%ld MB: scaling / plain copy = %.2f (goal <= 3)\n", bytes >> 20,
                        scale->second / copy->second);
        }
        for (const auto& [name, kb] : rss_) std::printf("%s: peak RSS %.0f kB\n", name.c_str(), kb);
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> rss_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    files();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_summary();
    benchmark::Shutdown();
    return 0;
}
