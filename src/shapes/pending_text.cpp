#include "shapes/pending_text.h"

#include <cstdio>

#include "picture/pending_lines.h"
#include "picture/tpic_writers.h"

namespace {

// The slot to fill. A count outside the buffer would write past it, so it is flushed first;
// commands that keep to the flush rule never get here.
int room_for(int pending_count) {
    if (pending_count < 0) return 0;
    if (pending_count >= PENDING_SLOTS) return flush_pending_lines(PENDING_SLOTS);
    return pending_count;
}

char* slot_at(int pending_count) { return pending_lines()[pending_count]; }

}  // namespace

int put_pending_text(int pending_count, const char* text) {
    pending_count = room_for(pending_count);
    std::snprintf(slot_at(pending_count), PENDING_LINE_SIZE, "%s", text);
    return count_pending_line(pending_count);
}

int put_pending_shading(int pending_count, int density) {
    pending_count = room_for(pending_count);
    write_shading(slot_at(pending_count), density);
    return count_pending_line(pending_count);
}

int put_pending_center(int pending_count, int x, int y) {
    pending_count = room_for(pending_count);
    write_center(slot_at(pending_count), x, y);
    return count_pending_line(pending_count);
}

int put_pending_path_end(int pending_count, int kind) {
    pending_count = room_for(pending_count);
    write_path_end(slot_at(pending_count), kind);
    return count_pending_line(pending_count);
}
