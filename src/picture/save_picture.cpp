#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/prompts.h"
#include "editor/status_line.h"
#include "pc98/text_screen.h"
#include "picture/disk_names.h"
#include "picture/full_write.h"
#include "picture/pending_lines.h"
#include "picture/save_picture.h"
#include "picture/work_file.h"

namespace {

constexpr const char* END_LINE = "\\end{picture}\n";

// The directory part of a path with its separator, or "" for the current directory.
std::string directory_of(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The rename itself reaches the disk only with its directory.
void sync_directory(const std::string& dir) {
    int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The picture after the work file's part: the lines it did not take yet, the pending slots
// and the closing line.
bool write_picture_end(int fd, int count) {
    const std::string& held = held_lines();
    if (!write_fully(fd, held.data(), held.size())) return false;
    PendingLines& slots = pending_lines();
    for (int i = 0; i < count && i < PENDING_SLOTS; ++i)
        if (!write_fully(fd, slots[i], strnlen(slots[i], PENDING_LINE_SIZE))) return false;
    return write_fully(fd, END_LINE, std::strlen(END_LINE));
}

// One attempt: the complete picture goes into a new file beside the target, which replaces
// the target only once it is safely on disk. The work file is read through the descriptor
// held for the run, wherever the current directory has moved since.
bool write_picture_once(int count, const std::string& path) {
    // An existing target without any write permission stands for a read-only file: it is
    // not replaced, even for a user (root) whom the permissions would not stop.
    struct stat info;
    bool exists = stat(path.c_str(), &info) == 0;
    if (exists && (!S_ISREG(info.st_mode) || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0))
        return false;
    // The work file is deleted when the program ends: a picture saved as it would be lost.
    if (exists && is_work_file(info)) return false;
    mode_t mode = exists ? (info.st_mode & 07777) : new_file_mode();

    std::string dir = directory_of(path);
    std::string temp_name = dir + "veldor-save-XXXXXX";
    std::vector<char> temp(temp_name.begin(), temp_name.end());
    temp.push_back('\0');
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;

    bool ok = copy_work_file(fd) && write_picture_end(fd, count) && fchmod(fd, mode) == 0 &&
              fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temp.data(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temp.data());
        return false;
    }
    sync_directory(dir);
    return true;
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
