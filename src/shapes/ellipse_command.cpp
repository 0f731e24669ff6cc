#include "shapes/ellipse_command.h"

// Not drawn yet: the key reaches here and the picture stays as it is.
void ellipse_command(EditorState& /*st*/) {}
