#include "files/load_picture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/editor_state.h"
#include "editor/prompts.h"
#include "editor/sjis_text.h"
#include "files/pck_image.h"
#include "files/select_file.h"
#include "pc98/graphics.h"
#include "pc98/text_window.h"
#include "picture/disk_names.h"
#include "picture/read_picture_file.h"

namespace {

constexpr std::size_t FILE_NAME_FIELD = 20;
constexpr std::size_t EXTENSION_FIELD = sizeof ProcessState{}.picture_ext;

bool ask_read_on() {
    return ask_yes_no(5, 22, "このﾌｧｲﾙは正常に読み込めません(Ret:続行/else:中止 ) ") == 1;
}

// The picture extension as the user edits it. An answer left empty or cancelled gives no
// extension for this load and keeps the one before for later loads and saves.
std::string edit_picture_extension() {
    char* ext = process().picture_ext;
    if (ext[0] == '\0') std::strcpy(ext, "FIG");
    char before[EXTENSION_FIELD];
    std::memcpy(before, ext, EXTENSION_FIELD);
    edit_line(ext, EXTENSION_FIELD, "画像ﾌｧｲﾙの拡張子", 10, 21, before);
    if (ext[0] == '\0' || std::strcmp(ext, "\r") == 0) {
        std::memcpy(ext, before, EXTENSION_FIELD);
        return "";
    }
    return ext;
}

// The name the editor keeps for the next save: the shown base name with the extension as
// the file has it.
void store_file_name(char* field, const char* base, const std::string& disk) {
    std::string name = base;
    std::size_t dot = disk.rfind('.');
    if (dot != std::string::npos) name += sjis_name(disk.substr(dot).c_str()).sjis;
    std::size_t n = sjis_char_boundary(name.c_str(), std::min(name.size(), FILE_NAME_FIELD - 1));
    std::memcpy(field, name.data(), n);
    field[n] = '\0';
}

}  // namespace

void load_picture(char* file_name, int cursor_x, int cursor_y, int origin_x, int origin_y, int pck) {
    gr_screen(2, 2, 0, 0);
    TextWindow usage;
    win_open(usage, 5, 6, 75, 12, WIN_ROUNDED, 7, 6);
    win_title(usage, 0, 0, 6, " Usage ");
    win_locate(usage, 1, 2);
    win_puts(usage, " 読み込んだﾌｧｲﾙに修正を加えて再保存することが出来ます。\n\n");
    win_puts(usage, " 制限事項:ｸﾞﾗﾌは変域外破線部分も実線で描かれます\n");
    // A PCK load does not change the picture extension that saves use.
    const std::string extension = pck ? std::string("PCK") : edit_picture_extension();
    win_close(usage);

    char name[SELECT_RESULT_SIZE] = "";
    std::string chosen;
    // Every change of directory is a fresh call that lists it anew.
    int again = extension.empty() ? 0 : 1;
    while (again == 1) again = select_file(extension.c_str(), name, chosen);
    gr_screen(2, 0, 0, 7);
    if (chosen.empty()) return;

    if (pck)
        load_pck_file(cursor_x, cursor_y, chosen.c_str());
    else
        read_picture_file(chosen.c_str(), cursor_x, cursor_y, origin_x, origin_y, ask_read_on);
    process().unsaved = 1;
    store_file_name(file_name, name, chosen);
}
