#include "files/save_dialog.h"

#include <cstring>
#include <string>

#include "editor/prompts.h"
#include "editor/status_line.h"
#include "files/pck_image.h"
#include "pc98/text_window.h"
#include "picture/file_names.h"

namespace {

constexpr std::size_t NAME_FIELD = 20;  // file_name and new_name: 19 characters and a NUL
constexpr const char* PCK_EXT = ".PCK";

// The answer of the rename prompt; it presets the next one for the rest of the run.
char new_name[NAME_FIELD] = "";

void store_name(char* field, const std::string& name) {
    std::size_t n = name.size() < NAME_FIELD - 1 ? name.size() : NAME_FIELD - 1;
    std::memcpy(field, name.data(), n);
    field[n] = '\0';
}

bool no_answer(const char* answer) { return answer[0] == '\0' || std::strcmp(answer, "\r") == 0; }

// Names no file should get: no name part at all (blank, "x/", ".FIG") would be a hidden
// file, '*' and '?' would be taken as a pattern by the existence check, and control
// characters have no place in a name. The trail bytes of Shift JIS are never below 40h.
bool is_refused_name(const char* answer) {
    for (const char* p = answer; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F) return true;
    }
    NameParts parts = split_name(answer);
    if (parts.base.find_first_not_of(' ') == std::string::npos) return true;
    return (parts.base + parts.extension).find_first_of("*?") != std::string::npos;
}

// edit_line until the answer is a name or no answer; a refused name rings the bell and is
// offered again for mending.
void ask_name(char* field, const char* title, int column, int row) {
    char preset[NAME_FIELD];
    std::memcpy(preset, field, NAME_FIELD);
    for (;;) {
        edit_line(field, NAME_FIELD, title, column, row, preset);
        if (no_answer(field) || !is_refused_name(field)) return;
        ring_bell();
        std::memcpy(preset, field, NAME_FIELD);
    }
}

// The name first offered: the last name's base with the extension of the save kind.
void preset_name(EditorState& st, bool pck) {
    if (st.file_name[0] == '\0') return;
    std::string base = split_name(st.file_name).base;
    store_name(st.file_name, base + (pck ? PCK_EXT : process().fig_ext));
}

std::string final_name(const char* answer, bool pck) {
    NameParts parts = split_name(answer);
    if (pck) return parts.base + PCK_EXT;
    if (!parts.extension.empty()) return parts.base + parts.extension;
    return parts.base + "." + process().picture_ext;
}

// Asks before overwriting until the user agrees or picks a name that is free. Another name
// without an extension gets the picture extension in both modes. Return alone at the rename
// prompt overwrites after all; ESC there gives the save up (false), so a file the user
// declined to overwrite is never replaced.
bool settle_existing_name(EditorState& st) {
    while (file_exists(st.file_name)) {
        ring_bell();
        if (ask_yes_no(5, 22, "すでに存在します。上書きしますか?(y:Ret /n:else) ")) return true;
        win_clear(st.message_window);
        ask_name(new_name, " 同名ﾌｧｲﾙ存在(ﾌｧｲﾙ名を変更)", 40, 20);
        if (no_answer(new_name)) {
            bool cancelled = new_name[0] == '\0';
            new_name[0] = '\0';
            return !cancelled;
        }
        NameParts parts = split_name(new_name);
        std::string renamed =
            parts.base + (parts.extension.empty() ? std::string(process().fig_ext) : parts.extension);
        store_name(new_name, renamed);
        store_name(st.file_name, renamed);
    }
    return true;
}

}  // namespace

void forget_rename_answer() { new_name[0] = '\0'; }

int save_dialog(EditorState& st) {
    bool pck = process().pck_mode != 0;
    win_clear(st.message_window);
    preset_name(st, pck);

    ask_name(st.file_name, pck ? " Save File Name(拡張子.PCK) " : " Save File Name ", 31, 20);
    if (no_answer(st.file_name)) {
        st.file_name[0] = '\0';
        return SAVE_CANCELLED;
    }
    store_name(st.file_name, final_name(st.file_name, pck));
    if (!settle_existing_name(st)) return SAVE_CANCELLED;

    if (pck) {
        int result = save_pck_region(st.file_name, st.cursor_x, st.cursor_y, st.origin_x, st.origin_y);
        show_function_keys();
        return result;
    }
    int result = save_picture(st.pending_count, st.file_name);
    // A save the user gave up on leaves the drawing unsaved, so quitting still asks.
    if (result == SAVE_WRITTEN) process().unsaved = 0;
    return result;
}
