/*
 * Lets the user pick a file from the current directory, shown in pages with a preview of the
 * selected entry below. select_file builds the listing and the windows, then repeats one cycle:
 * store the selected name, show the entry, read a key and let take_key act on it. Selector carries
 * the page, the selection and the windows through all these steps. A return of 1 asks the caller
 * to call again, for instance after the process has changed directory; 0 ends the selection, with
 * the disk name in chosen or, after a cancel, nothing. Disk names are relative to the current
 * directory, so they must be used before it changes.
 */
#include "files/select_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "editor/editor_state.h"
#include "editor/run_editor.h"
#include "editor/sjis_text.h"
#include "files/directory_listing.h"
#include "pc98/keys.h"
#include "pc98/text_screen.h"
#include "pc98/text_window.h"
#include "picture/disk_names.h"

namespace {

// Six rows of COLUMNS entries; a page never has more.
constexpr int PAGE_SIZE = 30;
constexpr int COLUMNS = 5;
constexpr int COLUMN_WIDTH = 15;
constexpr int ATTR_HIGHLIGHT = 38;  // yellow, reversed
constexpr int PREVIEW_LAST_ROW = 19;
constexpr int PREVIEW_LINES = 8;
constexpr int PREVIEW_LINE_SIZE = 80;
// Each entry takes 20 cells, so 28 fill seven rows of 80, from PREVIEW_ENTRY_ROW to
// PREVIEW_LAST_ROW.
constexpr int PREVIEW_ENTRIES = 28;
constexpr int PREVIEW_ENTRY_ROW = 13;
constexpr int PARENT_NOTE_COLUMN = 28;
// In bytes, with the cut mark counted.
constexpr std::size_t TITLE_PATH_MAX = 64;
constexpr int REDUCED_SHIFT = 1;

constexpr const char* HEADER = " 画像ﾌｧｲﾙを選択して下さい";

// sel and last count from the start of the page, and first() turns them into an index into
// entries: sel 4 on page 2 is entry 30 + 4 = 34. While the page has entries, sel must stay within
// 0 to last, because selected() does not check it.
struct Selector {
    std::string extension;
    std::vector<DirectoryEntry> entries;
    int pages = 1;
    int rows = 1;
    int page = 1;   // from 1
    int sel = 0;    // on the page
    int last = -1;  // index of the last entry on the page; -1 on an empty page
    TextWindow list;
    TextWindow preview;

    int first() const { return (page - 1) * PAGE_SIZE; }
    const DirectoryEntry* selected() const {
        if (last < 0) return nullptr;
        return &entries[static_cast<std::size_t>(first() + sel)];
    }
    // The bottom row of the list window, where the page indicator and the file information are
    // written over the frame.
    int frame_row() const { return rows + 3; }
};

int list_colour(const DirectoryEntry& e) { return e.directory ? ATTR_CYAN : ATTR_YELLOW; }

// One character for any number keeps the indicator the same width; page 10 and above show as X.
char page_digit(int n) { return n >= 1 && n <= 9 ? static_cast<char>('0' + n) : 'X'; }

// The current directory for the title: the end of a long path, after the cut mark.
std::string title_path() {
    std::vector<char> buffer(4096);
    if (!getcwd(buffer.data(), buffer.size())) return "?";
    std::string path = sjis_name(buffer.data()).sjis;
    if (path.size() <= TITLE_PATH_MAX) return path;
    // Leaves room for the mark: a path of 70 bytes is cut at 7, which keeps 63. If byte 7 is the
    // second half of a character, the boundary is 6 and the cut moves on to 8, keeping 62.
    std::size_t from = path.size() - (TITLE_PATH_MAX - 1);
    // Walk from the start so that the cut falls between two characters.
    std::size_t start = sjis_char_boundary(path.c_str(), from);
    if (start < from) start = std::min(path.size(), start + 2);
    return NAME_CUT_MARK + path.substr(start);
}

void show_page_indicator(const Selector& s) {
    char label[16];
    std::snprintf(label, sizeof label, "[Page:%c/%c]", page_digit(s.page), page_digit(s.pages));
    txt_printf_at_attr(65, s.frame_row(), ATTR_CYAN, " %s ", label);
}

void list_page(Selector& s) {
    win_clear(s.list);
    // The last page may be short: of 65 entries page 3 starts at 60 and gets 5, so last becomes 4.
    // An empty listing gives 0 and last -1.
    const int count = std::min(PAGE_SIZE, static_cast<int>(s.entries.size()) - s.first());
    for (int e = 0; e < count; ++e) {
        const DirectoryEntry& entry = s.entries[static_cast<std::size_t>(s.first() + e)];
        win_set_attr(s.list, list_colour(entry));
        win_locate(s.list, (e % COLUMNS) * COLUMN_WIDTH + 3, e / COLUMNS + 1);
        win_puts(s.list, entry.shown.c_str());
    }
    s.last = count - 1;
    show_page_indicator(s);
}

// These are screen positions, while list_page writes in window positions, hence row + 3 here and +
// 1 there. Entry 7 is painted in row 4 from column 33 to 46, 14 cells, the longest a shown name
// can be. A change of the layout must be made in both.
void paint_entry(int e, int colour) {
    const int column = (e % COLUMNS) * COLUMN_WIDTH + 3;
    const int row = e / COLUMNS + 3;
    txt_fill_attr(column, row, column + 13, row, colour);
}

// What select_file hands back for an entry: a file's base name, or the directory's shown
// name without its closing ">" when that is 10 bytes or longer.
std::string result_of(const DirectoryEntry& e) {
    if (e.directory) {
        if (e.shown.size() >= 10) return e.shown.substr(0, e.shown.size() - 1);
        return e.shown;
    }
    std::size_t dot = e.shown.rfind('.');
    // Only the last extension is dropped. A name whose last dot comes first stays whole, so the
    // result is not empty.
    return dot == std::string::npos || dot == 0 ? e.shown : e.shown.substr(0, dot);
}

void show_info(const Selector& s, const DirectoryEntry& e) {
    txt_printf_at_attr(4, s.frame_row(), ATTR_CYAN,
                       " Info:%-14s %02d/%02d/%02d  %02d:%02d:%02d  %8lld ", e.shown.c_str(),
                       e.year % 100, e.month, e.day, e.hour, e.minute, e.second, e.size);
}

// Only for reading, and only an ordinary file: a pipe put there since the listing would
// wait for a writer.
std::FILE* open_for_preview(const std::string& name) {
    int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    // From here the stream owns the descriptor and fclose closes it; only when fdopen fails must
    // it be closed by hand.
    std::FILE* f = fdopen(fd, "rb");
    if (!f) close(fd);
    return f;
}

void preview_file(Selector& s, const DirectoryEntry& e) {
    std::FILE* f = open_for_preview(e.disk_name);
    if (!f) return;
    std::string text;
    char line[PREVIEW_LINE_SIZE];
    // fgets takes at most 79 bytes at a time, so a long line uses up several of the eight pieces
    // and the preview never exceeds 632 bytes.
    for (int i = 0; i < PREVIEW_LINES && std::fgets(line, sizeof line, f); ++i) text += line;
    std::fclose(f);
    // A lead byte without its second byte would pair with whatever is written next.
    text.resize(sjis_char_boundary(text.c_str(), std::strlen(text.c_str())));
    win_set_attr(s.preview, ATTR_WHITE);
    win_locate(s.preview, 1, 2);
    win_puts(s.preview, text.c_str());
}

// A subdirectory's own entries, read where it is: the current directory stays.
void preview_directory(Selector& s, const DirectoryEntry& e) {
    // Turns the fixed screen row into a row of the preview window, whose top moves with the list:
    // with 6 list rows it opens at row 10 and the entries start in its row 4, with 1 list row in
    // row 9.
    const int row = PREVIEW_ENTRY_ROW - (s.rows + 4) + 1;
    win_set_attr(s.preview, ATTR_WHITE);
    if (e.disk_name == "..") {
        win_locate(s.preview, PARENT_NOTE_COLUMN, row);
        win_puts(s.preview, "<< 親 ディレクトリ >>");
        return;
    }
    if (e.disk_name == ".") {
        win_locate(s.preview, PARENT_NOTE_COLUMN, row);
        win_puts(s.preview, "<<このディレクトリ >>");
        return;
    }
    std::vector<DirectoryEntry> inner = list_directory(e.disk_name, s.extension.c_str());
    win_locate(s.preview, 1, row);
    const std::size_t n = std::min<std::size_t>(inner.size(), PREVIEW_ENTRIES);
    for (std::size_t i = 0; i < n; ++i) {
        win_set_attr(s.preview, list_colour(inner[i]));
        win_printf(s.preview, "   %-17s", inner[i].shown.c_str());
    }
}

// On an empty page the preview is only cleared. Files get no text preview in PCK mode, but
// directories are still listed. The highlight set here is taken back by move_to.
void show_entry(Selector& s) {
    win_clear(s.preview);
    const DirectoryEntry* e = s.selected();
    if (!e) return;
    show_info(s, *e);
    if (e->directory)
        preview_directory(s, *e);
    else if (process().pck_mode == 0)
        preview_file(s, *e);
    paint_entry(s.sel, ATTR_HIGHLIGHT);
}

// The old entry gets its own colour back before sel changes. The range is not checked here, so
// take_key tests it before each call.
void move_to(Selector& s, int sel) {
    if (const DirectoryEntry* e = s.selected()) paint_entry(s.sel, list_colour(*e));
    s.sel = sel;
}

// list_page must run before sel is set, since it works out last for the new page. It also redraws
// every entry, so the old highlight needs no undoing.
void turn_page(Selector& s, int page, int sel) {
    s.page = page;
    list_page(s);
    s.sel = std::min(sel, s.last);
}

// result must have room for SELECT_RESULT_SIZE bytes. A longer text is cut between two characters,
// never inside one.
void store_result(char* result, const std::string& text) {
    std::size_t n = sjis_char_boundary(text.c_str(), std::min(text.size(), std::size_t{SELECT_RESULT_SIZE - 1}));
    std::memcpy(result, text.data(), n);
    result[n] = '\0';
}

void open_windows(Selector& s) {
    txt_printf_at_attr(1, 1, ATTR_CYAN, "%-79s", HEADER);
    txt_set_attr(ATTR_WHITE);
    const std::string title = " " + title_path() + " ";
    win_open(s.list, 1, 2, 79, s.rows + 3, WIN_ROUNDED, ATTR_YELLOW, ATTR_CYAN);
    win_title(s.list, 0, 0, ATTR_CYAN, title.c_str());
    win_open(s.preview, 1, s.rows + 4, 80, PREVIEW_LAST_ROW, WIN_NO_FRAME, ATTR_WHITE, 0);
    win_clear(s.list);
}

// A directory that cannot be entered leaves the current one, which is listed again.
void change_directory(const char* path) {
    if (chdir(path) != 0) return;
}

// One key; true when the selector returns, with its value in `value`.
bool take_key(Selector& s, u16 key, int shift, char* result, std::string& chosen, int& value) {
    const int scan = key >> 8;
    const DirectoryEntry* e = s.selected();
    const bool next_page = s.page < s.pages;

    // Page turns are tested before the plain moves, which stop at the page's edge. Right on the
    // 30th entry goes to the first of the next page; on the last page it falls through and moves
    // nothing.
    if ((scan == SCAN_RIGHT && s.sel == PAGE_SIZE - 1 && next_page) ||
        (scan == SCAN_ROLL_UP && shift != REDUCED_SHIFT && next_page)) {
        turn_page(s, s.page + 1, 0);
        return false;
    }
    if ((scan == SCAN_LEFT && s.sel == 0 && s.page > 1) ||
        (scan == SCAN_ROLL_DOWN && shift != REDUCED_SHIFT && s.page > 1)) {
        // Left lands on the last entry of the page before, so the selection moves on without a
        // jump; that page is always full, so 29 is valid. Roll down lands on its first entry.
        turn_page(s, s.page - 1, scan == SCAN_LEFT ? PAGE_SIZE - 1 : 0);
        return false;
    }

    // Backspace needs no selected entry, so it still leads out when the listing is empty.
    if ((scan == SCAN_RETURN && e && (e->disk_name == "." || e->disk_name == "..")) ||
        scan == SCAN_BS) {
        change_directory("..");
        s.sel = 0;
        value = 1;
        return true;
    }
    if (scan == SCAN_RETURN && e && e->directory) {
        change_directory(e->disk_name.c_str());
        value = 1;
        return true;
    }
    // Return with this shift state on a file chooses nothing: chosen stays empty and the 1 has the
    // directory listed anew.
    if (scan == SCAN_RETURN && e && shift == REDUCED_SHIFT) {
        value = 1;
        return true;
    }
    if (scan == SCAN_RETURN && e) {
        // The shown name may be cut or respelled, so the file is opened by disk_name and result
        // only serves as its name in the editor.
        store_result(result, result_of(*e));
        chosen = e->disk_name;
        value = 0;
        return true;
    }
    if (scan == SCAN_ESC || key == KEY_CTRL_Q) {
        // The loop has already stored the selected name in result, so a cancel has to empty it
        // again.
        result[0] = '\0';
        chosen.clear();
        value = 0;
        return true;
    }

    // Moves stop at last as well as at the grid's edge. With 7 entries last is 6, so Down from
    // entry 1 reaches 6 but from entry 2 does nothing.
    if (scan == SCAN_LEFT && s.sel > 0) {
        move_to(s, s.sel - 1);
    } else if (scan == SCAN_RIGHT && s.sel < s.last && s.sel < PAGE_SIZE - 1) {
        move_to(s, s.sel + 1);
    } else if (scan == SCAN_UP && s.sel > COLUMNS - 1) {
        move_to(s, s.sel - COLUMNS);
    } else if (scan == SCAN_DOWN && s.sel + COLUMNS <= s.last && s.sel < PAGE_SIZE - COLUMNS) {
        move_to(s, s.sel + COLUMNS);
    } else {
        txt_cursor_mode(1);
    }
    return false;
}

}  // namespace

int select_file(const char* extension, char* result) {
    std::string chosen;
    return select_file(extension, result, chosen);
}

int select_file(const char* extension, char* result, std::string& chosen) {
    Selector s;
    s.extension = extension;
    result[0] = '\0';
    chosen.clear();
    s.entries = list_directory("", extension);
    const int total = static_cast<int>(s.entries.size());
    // 30 entries make one page and 31 make two; an empty listing still counts as one.
    s.pages = total == 0 ? 1 : (total - 1) / PAGE_SIZE + 1;
    // Rows for the fullest page: 7 entries need 2, 30 or more need 6, none still 1. The windows
    // are laid out from this once, so it holds for all pages.
    s.rows = (std::max(std::min(total, PAGE_SIZE), 1) - 1) / COLUMNS + 1;

    open_windows(s);
    list_page(s);
    txt_cursor_mode(1);
    s.sel = 0;

    int value = 0;
    for (;;) {
        // Stored before each key, so a return of 1 leaves the last selected name in result; a
        // caller must go by the return value and chosen.
        if (const DirectoryEntry* e = s.selected()) store_result(result, result_of(*e));
        show_entry(s);
        const u16 key = read_key();
        const int shift = reduce_shift_state(read_shift_state());
        if (take_key(s, key, shift, result, chosen, value)) break;
    }
    win_close(s.preview);
    win_close(s.list);
    txt_set_attr(ATTR_WHITE);
    return value;
}
