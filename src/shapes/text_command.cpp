#include "shapes/text_command.h"

// Not placed yet: nothing is written, so the caller's count stays as it is.
int place_text(int /*x*/, int /*y*/, int /*pending_count*/) { return 0; }
