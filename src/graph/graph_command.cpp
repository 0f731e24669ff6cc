#include "graph/graph_command.h"

// Not plotted yet: the key reaches here and the picture stays as it is.
void run_graph_command(int /*origin_x*/, int /*origin_y*/, int /*x*/, int /*y*/,
                       int /*pending_count*/) {}
