#pragma once
// Putting the machine's screen and console back into a known state.

// Clears the picture and overlay planes and the drawing area of the grid plane (the rulers
// survive); leaves the overlay plane selected.
void clear_picture_planes();
// Console attributes, modes and screen back to their defaults.
void reset_console();
