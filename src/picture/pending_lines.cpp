#include "picture/pending_lines.h"

#include <cstdio>
#include <cstring>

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
    if (std::FILE* f = std::fopen(WORK_FILE_NAME, "ab+")) {
        for (int i = 0; i < count; ++i) std::fwrite(slots[i], 1, std::strlen(slots[i]), f);
        std::fclose(f);
    }
    // Emptied even when the file would not open: the writers go on from slot 0.
    clear_pending_lines();
    return 0;
}

int count_pending_line(int pending_count) {
    ++pending_count;
    if (pending_count > FLUSH_THRESHOLD) pending_count = flush_pending_lines(pending_count);
    return pending_count;
}
