#include <sys/stat.h>

#include <cstring>
#include <string>

#include "editor/prompts.h"
#include "editor/status_line.h"
#include "pc98/text_screen.h"
#include "picture/disk_names.h"
#include "picture/file_replacement.h"
#include "picture/full_write.h"
#include "picture/pending_lines.h"
#include "picture/picture_header.h"
#include "picture/save_picture.h"
#include "picture/work_file.h"

namespace {

// The picture after the work file's part: the lines it did not take yet, the pending slots
// and the closing line.
bool write_picture_end(int fd, int count) {
    const std::string& held = held_lines();
    if (!write_fully(fd, held.data(), held.size())) return false;
    PendingLines& slots = pending_lines();
    for (int i = 0; i < count && i < PENDING_SLOTS; ++i)
        if (!write_fully(fd, slots[i], strnlen(slots[i], PENDING_LINE_SIZE))) return false;
    return write_fully(fd, PICTURE_END, std::strlen(PICTURE_END));
}

// One attempt: the complete picture goes into a new file beside the target, which replaces
// the target only once it is safely on disk. The work file is read through the descriptor
// held for the run, wherever the current directory has moved since.
bool write_picture_once(int count, const std::string& path) {
    struct stat info;
    bool exists = stat(path.c_str(), &info) == 0;
    if (exists && !may_replace(info)) return false;
    // The work file is deleted when the program ends: a picture saved as it would be lost.
    if (exists && is_work_file(info)) return false;
    Replacement r;
    if (!begin_replacement(path, exists ? &info : nullptr, "veldor-save", r)) return false;
    return finish_replacement(r, copy_work_file(r.fd) && write_picture_end(r.fd, count)) ==
           Replaced::yes;
}

}  // namespace

int save_picture(int count, const char* path) {
    int result;
    for (;;) {
        if (write_picture_once(count, disk_name(path))) {
            result = SAVE_WRITTEN;
            break;
        }
        for (int i = 0; i < 3; ++i) ring_bell();
        if (!ask_yes_no(5, 22, "ﾌｧｲﾙのｾｰﾌﾞに失敗しました。再試行しますか?(y:Ret/n:Spc) ")) {
            result = SAVE_ABANDONED;
            break;
        }
    }
    txt_cursor_mode(1);
    return result;
}
