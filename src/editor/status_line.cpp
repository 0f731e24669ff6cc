// Stand-in until the status line exists: only the bell.
#include "editor/status_line.h"

#include "pc98/machine.h"

void ring_bell() { console_write("\a"); }
