#include "shapes/parabola_command.h"

// Not drawn yet: the key reaches here and the picture stays as it is.
void parabola_command(EditorState& /*st*/) {}
