#pragma once
// The picture text of a confirmed graph: a record between "%VARNstart" and "%VARNend" of
// path points, one per dot column, cut into pieces at gaps and at the domain's ends.
#include "graph/graph_sampling.h"

// Flushes the caller's pending lines first, so the record follows them, then writes and
// flushes the record. Pieces outside the domain [x1, x2) end dashed, those inside solid.
// Returns the new pending count, 0.
int write_graph_record(const GraphFrame& frame, const GraphScale& scale, const char* formula,
                       double x1, double x2, int pending_count);
