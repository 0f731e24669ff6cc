#pragma once
// Record lines the shape commands put into the pending slots beside the tpic writers: fixed
// texts and shading lines, each filling the next slot and counted like every writer's line.

// Fills slot pending_count with text (one or more whole lines) and counts it.
int put_pending_text(int pending_count, const char* text);
// The shading line of a density in the next slot, counted.
int put_pending_shading(int pending_count, int density);
// The Center line of a screen dot in the next slot, counted.
int put_pending_center(int pending_count, int x, int y);
// The path end of a kind (1 fp, 0 ip, 3 da 0.05) in the next slot, counted.
int put_pending_path_end(int pending_count, int kind);
