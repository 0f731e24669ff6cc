#include "shapes/circle_command.h"

// Not drawn yet: the key reaches here and the picture stays as it is.
void circle_command(EditorState& /*st*/) {}
