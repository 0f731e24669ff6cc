#include "graph/graph_record.h"

#include <cstdio>

#include "picture/pending_lines.h"
#include "picture/tpic_writers.h"

namespace {

constexpr const char* RECORD_START = "\\special{ip}%\n%VARNstart\n";
constexpr const char* RECORD_END = "\\special{ip}%\n%VARNend\n";
constexpr const char* DASHED_END = "\\special{da 0.1 0.05}%\n";
constexpr const char* SPLINE_END = "\\special{sp 0}%\n";
constexpr const char* POLYLINE_END = "\\special{fp}%\n";
constexpr int HALF_DOT10 = 5;

// The printers draw no spline through fewer than 3 points and no path of one point; worse,
// the points of a path they refuse join the next path across the gap. So a piece's first
// point waits until the piece shows how long it is.
struct Piece {
    int count = 0;
    bool inside = false;  // within the domain
    int first_x10 = 0, first_y10 = 0;
};

int add_line(int pending_count, const char* text) {
    std::snprintf(pending_lines()[pending_count], PENDING_LINE_SIZE, "%s", text);
    return count_pending_line(pending_count);
}

int add_point(int pending_count, Piece& piece, int x10, int y10) {
    if (piece.count == 0) {
        piece.first_x10 = x10;
        piece.first_y10 = y10;
    } else {
        if (piece.count == 1)
            pending_count = write_path_point(pending_count, piece.first_x10, piece.first_y10);
        pending_count = write_path_point(pending_count, x10, y10);
    }
    ++piece.count;
    return pending_count;
}

int end_piece(int pending_count, Piece& piece) {
    const int count = piece.count;
    piece.count = 0;
    if (count == 0) return pending_count;
    if (count == 1) {
        // The dot the screen shows, printed as a stroke one dot long centred on it.
        pending_count = write_path_point(pending_count, piece.first_x10 - HALF_DOT10, piece.first_y10);
        pending_count = write_path_point(pending_count, piece.first_x10 + HALF_DOT10, piece.first_y10);
        return add_line(pending_count, POLYLINE_END);
    }
    if (!piece.inside) return add_line(pending_count, DASHED_END);
    return add_line(pending_count, count == 2 ? POLYLINE_END : SPLINE_END);
}

}  // namespace

int write_graph_record(const GraphFrame& frame, const GraphScale& scale, const char* formula,
                       double x1, double x2, int pending_count) {
    if (pending_count > 0) pending_count = flush_pending_lines(pending_count);
    pending_count = add_line(pending_count, RECORD_START);
    Piece piece;
    for (int column = frame.cx; column < frame.qx; ++column) {
        const double x = column_x(frame, scale, column);
        const bool inside = x >= x1 && x < x2;
        if (inside != piece.inside) pending_count = end_piece(pending_count, piece);
        piece.inside = inside;
        const GraphSample s = sample_graph(formula, x, frame, scale);
        if (s.point)
            pending_count = add_point(pending_count, piece, column * 10, s.y10);
        else
            pending_count = end_piece(pending_count, piece);
    }
    pending_count = end_piece(pending_count, piece);
    // The closing slot is not tested for the flush: the flush follows at once.
    std::snprintf(pending_lines()[pending_count], PENDING_LINE_SIZE, "%s", RECORD_END);
    return flush_pending_lines(pending_count + 1);
}
