#include "shapes/dot_command.h"

// Not drawn yet: the key reaches here and the picture stays as it is.
void dot_command(EditorState& /*st*/) {}
