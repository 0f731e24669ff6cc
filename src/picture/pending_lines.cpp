#include "picture/pending_lines.h"

#include <cstring>
#include <string>

#include "picture/work_file.h"

namespace {
PendingLines slots;
}

PendingLines& pending_lines() { return slots; }

void clear_pending_lines() {
    for (auto& slot : slots) slot[0] = '\0';
}

int flush_pending_lines(int count) {
    if (count > PENDING_SLOTS) count = PENDING_SLOTS;
    std::string lines;
    for (int i = 0; i < count; ++i) lines.append(slots[i], strnlen(slots[i], PENDING_LINE_SIZE));
    // The slots are emptied whatever happens, so the writers go on from slot 0; lines the
    // work file did not take stay held in memory and go ahead of the next ones.
    clear_pending_lines();
    while (!append_or_hold(lines.data(), lines.size())) {
        lines.clear();
        if (ask_work_file_retry() != 1) break;
    }
    return 0;
}

int count_pending_line(int pending_count) {
    ++pending_count;
    if (pending_count > FLUSH_THRESHOLD) pending_count = flush_pending_lines(pending_count);
    return pending_count;
}
