#include "shapes/polygon_command.h"

// Not drawn yet: the key reaches here and the picture stays as it is.
void polygon_command(EditorState& /*st*/) {}
