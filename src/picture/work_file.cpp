#include "picture/work_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "editor/prompts.h"
#include "editor/status_line.h"
#include "picture/full_write.h"
#include "picture/picture_header.h"

namespace {

constexpr const char* END_LINE = "\\end{picture}\n";
constexpr const char* RECOVER_PREFIX = "RECOVER";
constexpr const char* RECOVER_EXT = ".FIG";
constexpr int RECOVER_NAMES = 999;
constexpr int CLAIM_TRIES = 5;  // the name changing hands under us again and again
constexpr std::size_t READ_BLOCK = 10000;

int dir_fd = -1;   // the directory the run started in
int work_fd = -1;  // open and locked for the whole run
bool header_written = false;
off_t work_size = 0;  // bytes known to be complete in the file
int last_error = 0;
std::string held;
std::string recovered;

enum class Claim { ours, in_use, blocked, again };

bool fail(int error) {
    last_error = error;
    return false;
}

// The name in the start directory still stands for the open file fd.
bool name_means(int fd) {
    struct stat open_file, entry;
    return fstat(fd, &open_file) == 0 &&
           fstatat(dir_fd, WORK_FILE_NAME, &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
           open_file.st_dev == entry.st_dev && open_file.st_ino == entry.st_ino;
}

bool read_whole(int fd, std::string& out) {
    char block[READ_BLOCK];
    for (off_t at = 0;;) {
        ssize_t got = pread(fd, block, sizeof block, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(errno);
        if (got == 0) return true;
        out.append(block, static_cast<std::size_t>(got));
        at += got;
    }
}

// Writes the leftover's lines, closed, to the first free RECOVERn.FIG.
bool keep_as_picture(std::string text) {
    // A line cut off by the end of the run is no line.
    std::size_t last = text.find_last_of('\n');
    text.erase(last == std::string::npos ? 0 : last + 1);
    text += END_LINE;
    for (int n = 1; n <= RECOVER_NAMES; ++n) {
        std::string name = RECOVER_PREFIX + std::to_string(n) + RECOVER_EXT;
        int fd = openat(dir_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return fail(errno);
        bool ok = write_fully(fd, text.data(), text.size()) && fsync(fd) == 0;
        int error = errno;
        if (close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (!ok) {
            unlinkat(dir_fd, name.c_str(), 0);
            return fail(error);
        }
        recovered = name;
        return true;
    }
    return fail(EEXIST);
}

// A work file nobody holds is what a crashed or killed run left. Lines beyond the header are
// kept as a picture; then the leftover goes.
bool settle_leftover(int fd) {
    std::string text;
    if (!read_whole(fd, text)) return false;
    bool header_only = text.size() <= std::strlen(PICTURE_HEADER) &&
                       std::strncmp(text.c_str(), PICTURE_HEADER, text.size()) == 0;
    if (!header_only && !keep_as_picture(text)) return false;
    if (unlinkat(dir_fd, WORK_FILE_NAME, 0) != 0) return fail(errno);
    return true;
}

Claim claim_once() {
    int fd = openat(dir_fd, WORK_FILE_NAME,
                    O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    bool fresh = fd >= 0;
    if (!fresh) {
        if (errno != EEXIST) return fail(errno), Claim::blocked;
        // Whatever is there is not followed: a link (ELOOP), a directory (EISDIR) or anything
        // but an ordinary file stays as it is.
        fd = openat(dir_fd, WORK_FILE_NAME, O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return fail(errno), Claim::blocked;
        struct stat info;
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            close(fd);
            return fail(EEXIST), Claim::blocked;
        }
    }
    // A file system without locks (ENOLCK, EOPNOTSUPP) cannot tell a live owner from a dead
    // one; the run goes on unlocked. Taking a live editor's leftover costs it nothing: it
    // writes and saves through its own descriptor.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(fd);
        if (fresh) return Claim::again;  // another start got hold of our new file first
        return fail(EWOULDBLOCK), Claim::in_use;
    }
    if (!name_means(fd)) {  // removed or replaced between the open and the lock
        close(fd);
        return Claim::again;
    }
    if (!fresh) {
        bool settled = settle_leftover(fd);
        close(fd);
        return settled ? Claim::again : Claim::blocked;
    }
    work_fd = fd;
    return Claim::ours;
}

Claim claim() {
    if (dir_fd < 0) {
        dir_fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir_fd < 0) return fail(errno), Claim::blocked;
    }
    for (int i = 0; i < CLAIM_TRIES; ++i) {
        Claim c = claim_once();
        if (c != Claim::again) return c;
    }
    return fail(EAGAIN), Claim::blocked;
}

// Best effort: when even this fails, work_size still marks where the good part ends.
void cut_back(off_t size) { static_cast<void>(ftruncate(work_fd, size) == 0); }

// The held file emptied and given the header; a header that is not complete leaves no work
// file at all.
bool write_header() {
    header_written = false;
    work_size = 0;
    held.clear();
    if (ftruncate(work_fd, 0) != 0) return fail(errno);
    std::size_t n = std::strlen(PICTURE_HEADER);
    if (!write_fully(work_fd, PICTURE_HEADER, n)) {
        int error = errno;
        cut_back(0);
        return fail(error);
    }
    header_written = true;
    work_size = static_cast<off_t>(n);
    return true;
}

void drop_new_work_file() {
    if (name_means(work_fd)) unlinkat(dir_fd, WORK_FILE_NAME, 0);
    close(work_fd);
    work_fd = -1;
}

// One attempt; in_use is only told apart for the first call of a run.
int try_create(bool tell_in_use) {
    if (work_fd < 0) {
        Claim c = claim();
        if (c == Claim::in_use && tell_in_use) return WORK_FILE_IN_USE;
        if (c != Claim::ours) return 0;
        if (write_header()) return 2;
        drop_new_work_file();
        return 0;
    }
    return write_header() ? 2 : 0;
}

int create(bool tell_in_use) {
    for (;;) {
        int result = try_create(tell_in_use);
        if (result != 0) return result;
        if (ask_work_file_retry() != 1) return 0;
    }
}

}  // namespace

int ask_work_file_retry() {
    ring_bell();
    ring_bell();
    ring_bell();
    return ask_yes_no(5, 22,
                      "ﾃﾝﾎﾟﾗﾘｰﾌｧｲﾙ(veldor.$$$)の作成に失敗しました。再試行しますか?(y:Ret/n:else) ");
}

int create_work_file() { return create(false); }

int start_work_file() {
    recovered.clear();
    return create(true);
}

const std::string& recovered_picture() { return recovered; }

bool append_to_work_file(const char* bytes, std::size_t n) {
    if (work_fd < 0 || !header_written) return fail(EBADF);
    if (!write_fully(work_fd, bytes, n)) {
        int error = errno;
        cut_back(work_size);  // a part of a line would spoil every line after it
        return fail(error);
    }
    work_size += static_cast<off_t>(n);
    return true;
}

bool append_or_hold(const char* bytes, std::size_t n) {
    held.append(bytes, n);
    if (held.empty()) return true;
    if (!append_to_work_file(held.data(), held.size())) return false;
    held.clear();
    return true;
}

const std::string& held_lines() { return held; }

bool copy_work_file(int fd) {
    if (work_fd < 0 || !header_written) return fail(EBADF);
    char block[READ_BLOCK];
    for (off_t at = 0; at < work_size;) {
        std::size_t want = static_cast<std::size_t>(work_size - at);
        if (want > sizeof block) want = sizeof block;
        ssize_t got = pread(work_fd, block, want, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return fail(got < 0 ? errno : EIO);
        if (!write_fully(fd, block, static_cast<std::size_t>(got))) return fail(errno);
        at += got;
    }
    return true;
}

bool is_work_file(const struct stat& info) {
    struct stat open_file;
    return work_fd >= 0 && fstat(work_fd, &open_file) == 0 && open_file.st_dev == info.st_dev &&
           open_file.st_ino == info.st_ino;
}

int work_file_error() { return last_error; }

void remove_work_file() {
    if (work_fd >= 0) {
        if (name_means(work_fd)) unlinkat(dir_fd, WORK_FILE_NAME, 0);
        close(work_fd);
        work_fd = -1;
    }
    if (dir_fd >= 0) close(dir_fd);
    dir_fd = -1;
    header_written = false;
    work_size = 0;
    held.clear();
}
