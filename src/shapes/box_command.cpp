#include "shapes/box_command.h"

// Not drawn yet: the key reaches here and the picture stays as it is.
void box_command(EditorState& /*st*/) {}
