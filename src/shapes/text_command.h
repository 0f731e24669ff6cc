#pragma once
// The Space command: one line of text at the cursor.

// Asks for a text and, once confirmed, draws it with its left edge at x and its baseline on
// row y and writes its record into slot pending_count, counted like every other slot; sets
// unsaved then. Returns the new pending_count, the one given when nothing was written.
int place_text(int x, int y, int pending_count);
