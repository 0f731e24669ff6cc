#pragma once
// Picture lines waiting to be appended to the work file: 80 fixed slots of 90 bytes.

constexpr int PENDING_SLOTS = 80;
constexpr int PENDING_LINE_SIZE = 90;
constexpr int FLUSH_THRESHOLD = 30;

using PendingLines = char[PENDING_SLOTS][PENDING_LINE_SIZE];

PendingLines& pending_lines();
// Appends slots 0 to count - 1 to the work file and empties every slot; returns 0.
int flush_pending_lines(int count);
// Empties all 80 slots.
void clear_pending_lines();
// The counting rule every writer applies after filling a slot: one more, flushed past 30.
int count_pending_line(int pending_count);
