#pragma once
// Composes what the PC-98 shows: the graphics planes with the text layer over them, as
// 640 x 400 32-bit pixels (0x00RRGGBB). The hosts present it; tests and screenshots read it.
#include "pc98/types.h"

struct ComposeOptions {
    bool blink_on = true;   // phase of blinking text and of a blinking cursor
};

void compose_frame(u32* pixels, const ComposeOptions& options = {});
// One plane alone, set dots white, clear dots black.
void compose_plane(int plane, u32* pixels);
