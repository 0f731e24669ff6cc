// Reloading a large picture file (10 000 records of every kind) against dvipdfmx converting a
// document that inputs the same file, measured in the same run: the editor must bring a picture
// back faster than the print takes. Prints the time ratio (goal: below 1).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/editor_state.h"
#include "pair_ratio.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "picture/pending_lines.h"
#include "picture/read_picture_file.h"
#include "picture/text_record.h"
#include "picture/tpic_writers.h"
#include "picture/work_file.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int RECORDS = 10000;
constexpr int KINDS = 10;

// One record of kind k (0 to KINDS - 1) through the writers, as the commands write it.
int write_record(int n, int k, int i) {
    // n is the index of the next free slot in the pending lines. Each step fills slots[n] and
    // carries on with the index the counting call or writer returns, so dropping a returned n
    // would lose track of the next slot.
    auto& slots = pending_lines();
    auto fixed = [&](int count, const char* text) {
        std::snprintf(slots[count], PENDING_LINE_SIZE, "%s", text);
        return count_pending_line(count);
    };
    auto shading = [&](int count, int density) {
        write_shading(slots[count], density);
        return count_pending_line(count);
    };
    // Spreads the records over x 60 to 539 and y 60 to 279; i = 13 gives 481 % 480 = 1, so x = 61,
    // and 689 % 220 = 29, so y = 89.
    const int x = 60 + (i * 37) % 480, y = 60 + (i * 53) % 220;
    switch (k) {
        case 0: return write_line(n, x, y, x + 37, y + 11, 1 + i % 2);
        case 1:
            // Flushes early when fewer than 10 slots remain below the threshold, so the arrow's
            // lines start with that much room.
            if (n + 10 > FLUSH_THRESHOLD) n = flush_pending_lines(n);
            return write_arrow(n, x, y, x - 23, y + 19, 1);
        case 2: return write_box(i % 3 == 0 ? 99 : i % 12, n, x, y, x + 50, y + 30, 1, i % 2);
        case 3: return write_arc(slots[n], x, y, 13 + i % 40, 13 + i % 40, 0, 6.28319, 1, n);
        case 4:
            // Two passes over one ellipse, each preceded by its own shading line. The caller
            // passes k = i % 10, so i % 10 is 4 here and the second density is 5.
            n = shading(n, 0);
            n = write_arc(slots[n], x, y, 30, 12, 6.28319, 0, 1, n);
            n = shading(n, 1 + i % 10);
            return write_arc(slots[n], x, y, 30, 12, 6.28319, 0, 1, n);
        case 5:
            n = fixed(n, "\\special{sh 1}%\n");
            return write_arc(slots[n], x, y, -99, -99, 0, 6.28319, 1, n);
        case 6: {
            // The first corner is repeated as the last to close the outline. Path points are
            // written in tenths, hence the factor 10, while write_center takes the plain
            // coordinates.
            const int points[][2] = {{x, y}, {x + 40, y + 5}, {x + 20, y + 30}, {x, y}};
            n = fixed(n, "% PaintBox\n");
            n = shading(n, 0);
            for (const auto& p : points) n = write_path_point(n, p[0] * 10, p[1] * 10);
            n = fixed(n, "\\special{ip}%\n");
            write_center(slots[n], x + 20, y + 12);
            n = count_pending_line(n);
            n = shading(n, 5);
            for (const auto& p : points) n = write_path_point(n, p[0] * 10, p[1] * 10);
            n = fixed(n, "\\special{ip}%\n");
            write_center(slots[n], x + 20, y + 12);
            n = count_pending_line(n);
            return fixed(n, "% OffPaintBox\n");
        }
        case 7:
            n = fixed(n, "%VARNstart\n");
            // Nine points on a parabola. The division is integral and comes before the scaling: d
            // = 15 gives 225 / 10 = 22, written as 220 more than y * 10.
            for (int d = -20; d <= 20; d += 5) n = write_path_point(n, (x + d) * 10, (y + d * d / 10) * 10);
            return fixed(n, "\\special{fp}%\n%VARNend\n");
        case 8:
            // Two text lines share one slot here and count as a single pending entry.
            n = fixed(n, "\\special{ip}%\n%VARNstart\n");
            for (int d = 0; d < 30; ++d) n = write_path_point(n, (x + d) * 10, (y + d % 7) * 10);
            n = fixed(n, "\\special{sp 0}%\n");
            return fixed(n, "\\special{ip}%\n%VARNend\n");
        default:
            write_text_record(slots[n], x, y, "Sample text");
            return count_pending_line(n);
    }
}

struct Files {
    // Declared first so that the scratch directory is already current when the constructor body
    // creates its files by relative name.
    ScratchDir scratch{true};
    bool typeset = false;
    Files() {
        if (create_work_file() != 2) std::abort();
        int n = 0;
        for (int i = 0; i < RECORDS; ++i) n = write_record(n, i % KINDS, i);
        // Lines still pending are not in the work file yet, so they must be flushed before it is
        // copied.
        flush_pending_lines(n);
        // Saved as the editor saves: a copy of the held work file, which stays the work file.
        int fd = open("BIG.FIG", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || !copy_work_file(fd)) std::abort();
        close(fd);
        // The temporary stream closes at the end of the statement, so the ending is on disk before
        // latex reads the file.
        std::ofstream("BIG.FIG", std::ios::app) << "\\end{picture}\n";
        std::ofstream("print.tex") << "\\documentclass{article}\n\\begin{document}\n"
                                      "\\noindent\\input{BIG.FIG}\n\\end{document}\n";
        // Typesetting happens once, during setup, so only the dvipdfmx step is timed later.
        typeset = std::system("latex -interaction=batchmode print.tex >/dev/null 2>&1") == 0;
    }
};

Files& files() {
    static Files f;
    return f;
}

void BM_reload(benchmark::State& state) {
    Files& f = files();
    reset_machine();
    graphics_open(0);
    gr_screen(2, 0, 0, 7);
    editor_state() = EditorState{};
    process() = ProcessState{};
    for (auto _ : state) read_picture_file("BIG.FIG", 55, 70, 55, 70, nullptr);
    // The work file holds the records again when the reader has read them all.
    std::error_code ec;
    const auto read = fs::file_size(WORK_FILE_NAME, ec);
    // The saved file is the work file plus the 14 bytes of the closing line. Only sizes are
    // compared, once, after the last reload.
    if (ec || read + 14 != fs::file_size(f.scratch.dir / "BIG.FIG"))
        state.SkipWithError("the reader did not bring the records back");
}

void BM_dvipdfmx(benchmark::State& state) {
    Files& f = files();
    if (!f.typeset) {
        state.SkipWithError("latex failed on the document");
        return;
    }
    for (auto _ : state)
        if (std::system("dvipdfmx -q -o print.pdf print.dvi >/dev/null 2>&1") != 0) {
            // SkipWithError does not leave a range-based loop by itself, so the break is needed.
            state.SkipWithError("dvipdfmx failed");
            break;
        }
}

// Both benchmarks need the same unit, because the reporter divides their times as adjusted to it.
BENCHMARK(BM_reload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dvipdfmx)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The names must match the registered ones exactly, or the ratio is reported as not measured.
    return run_pair_benchmarks(argc, argv, "BM_reload", "BM_dvipdfmx",
                               "reload time / dvipdfmx time", "reload", 1);
}
