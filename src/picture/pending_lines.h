#pragma once
// Picture lines waiting to be appended to the work file: 80 fixed slots of 90 bytes.

constexpr int PENDING_SLOTS = 80;
constexpr int PENDING_LINE_SIZE = 90;
constexpr int FLUSH_THRESHOLD = 30;

using PendingLines = char[PENDING_SLOTS][PENDING_LINE_SIZE];

PendingLines& pending_lines();
// Appends slots 0 to count - 1 to the work file and empties every slot; returns 0. When the
// work file does not take them, the user is asked whether to try again; lines not written are
// held in memory (held_lines) until a later flush or a save writes them.
int flush_pending_lines(int count);
// Empties all 80 slots.
void clear_pending_lines();
// The counting rule every writer applies after filling a slot: one more, flushed past 30.
int count_pending_line(int pending_count);
