#pragma once
// The Space command: one line of text at the cursor.

// Writes into slot pending_count without counting it; 1 when the text was written, else 0.
int place_text(int x, int y, int pending_count);
