/*
 * Saves a rectangle of the screen as a PCK file and puts such a file back on the screen. For a
 * save the user stretches an outline with the keys, then the picture plane is copied over the
 * other two, all three are captured and the bytes go to write_pck_image. For a load the file is
 * read and checked completely before the screen is touched. Both change the palette mode and the
 * selected planes while they work, and set them back with plane 0 selected once the image is done.
 */
#include "files/pck_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <new>

#include "editor/cursor.h"
#include "editor/editor_state.h"
#include "editor/prompts.h"
#include "editor/run_editor.h"
#include "editor/screen_planes.h"
#include "editor/status_line.h"
#include "files/pck_file.h"
#include "pc98/dialog.h"
#include "pc98/graphics.h"
#include "pc98/keys.h"
#include "pc98/machine.h"
#include "pc98/text_screen.h"
#include "picture/disk_names.h"

namespace {

constexpr int SAVED = 2;
constexpr int MESSAGE_ROW = 25;
constexpr int CORNER_START = 20;  // the corner starts this far right of and below the cursor

void select_colour_image() { gr_screen(3, 0, 0, 1); }

// The palette mode graphics_open leaves: 2 on 16-colour hardware, 0 otherwise.
void restore_palette_mode() { gr_colour(255, 255, 255, has_16_colours() ? 2 : 0); }

// Colour 7 draws the outline and 0 takes the same one away, so a caller must erase with the
// coordinates it drew with.
void outline(int x1, int y1, int x2, int y2, int colour) { gr_line(x1, y1, x2, y2, colour, 1, 0, 0); }

// A wide screen has row 25 for the prompt. Otherwise the prompt stands in the legend rows, which
// are cleared first; clear_region_prompt must make the same choice.
void show_region_prompt() {
    if (process().wide_screen) {
        show_row_message(MESSAGE_ROW, 2, "保存する矩形範囲の右下頂点指定(Ret:確定 ESC:取消) ");
        return;
    }
    clear_legend_rows();
    view_locate(4, 22);
    view_puts("保存する矩形範囲の右下頂点を指定(Ret:確定 ESC:取消) ");
}

// The loop puts the legend back; the prompt must not show through where it is shorter.
void clear_region_prompt() {
    if (process().wide_screen)
        clear_row(MESSAGE_ROW);
    else
        clear_legend_rows();
}

// Waits for a key, so the text stays until the user has seen it; the row is blank again
// afterwards.
void show_save_failure(const char* text) {
    clear_row(MESSAGE_ROW);
    view_locate(2, MESSAGE_ROW);
    view_puts(text);
    key_wait();
    clear_row(MESSAGE_ROW);
}

// Copies the picture plane into planes 0 and 2 inside the rectangle, captures all three and
// writes them. Returns what to tell the user, or nullptr when the file was written.
const char* capture_and_write(const char* file_name, int x1, int y1, int x2, int y2) {
    // One buffer of this size serves twice, for the copy between planes and then for the
    // three-plane capture that is written.
    const std::size_t size = gr_image_size(x1, y1, x2, y2);
    std::unique_ptr<u8[]> image(new (std::nothrow) u8[size]);
    if (!image) return "メモリーが足りません。画像は保存されていません。";

    // The copy must come before the capture: with the same dots in all three planes the saved
    // image has two colours. What planes 0 and 2 held inside the rectangle is overwritten.
    select_plane(1);
    gr_get(x1, y1, x2, y2, image.get(), size);
    select_plane(0);
    gr_put(x1, y1, image.get(), size, 0, 1, 0, 7);
    select_plane(2);
    gr_put(x1, y1, image.get(), size, 0, 1, 0, 7);

    select_colour_image();
    gr_get(x1, y1, x2, y2, image.get(), size);
    switch (write_pck_image(disk_name(file_name).c_str(), image.get(), size)) {
    case PckWrite::written: return nullptr;
    case PckWrite::not_created: return "File can't open !  画像は保存されていません。";
    case PckWrite::not_written: break;
    }
    return "File can't write !  画像は保存されていません。";
}

// too_short and wrong_size share the default text, since both mean a damaged image.
const char* read_failure_text(PckRead result) {
    switch (result) {
    case PckRead::empty: return "画像ファイルが空です。確認して下さい。";
    case PckRead::no_memory: return "画像を読むメモリーが足りません。";
    case PckRead::not_read: return "画像ファイルが読めません。確認して下さい。";
    default: return "画像ファイルが壊れています。確認して下さい。";
    }
}

}  // namespace

int save_pck_region(const char* file_name, int cursor_x, int cursor_y, int origin_x, int origin_y) {
    show_region_prompt();
    const short x1 = static_cast<short>(cursor_x), y1 = static_cast<short>(cursor_y);
    erase_cursor(x1, y1, 0);
    // The first corner stays where the cursor was and only the second moves: a cursor at (100, 50)
    // starts with a corner at (120, 70).
    short x2 = static_cast<short>(x1 + CORNER_START), y2 = static_cast<short>(y1 + CORNER_START);
    outline(x1, y1, x2, y2, 7);
    draw_cursor(x2, y2, origin_x, origin_y);

    int scan;
    do {
        const u16 key = read_key();
        const int shift = reduce_shift_state(read_shift_state());
        scan = key >> 8;
        // The old outline has to go before move_cursor changes x2 and y2, because nothing else
        // remembers where it was drawn.
        outline(x1, y1, x2, y2, 0);
        move_cursor(key, shift, x2, y2, origin_x, origin_y);
        outline(x1, y1, x2, y2, 7);
    } while (scan != SCAN_RETURN && scan != SCAN_ESC);
    erase_cursor(x2, y2, 0);
    erase_cursor(x1, y1, 0);
    if (scan == SCAN_ESC) {
        clear_region_prompt();
        return SAVED;
    }

    select_colour_image();
    gr_colour(255, 255, 255, 1);
    // The corner may have gone above or left of the cursor.
    const char* failure = capture_and_write(file_name, std::min(x1, x2), std::min(y1, y2),
                                            std::max(x1, x2), std::max(y1, y2));
    // The palette and plane 0 are set back before a failure is told, and on success as well.
    restore_palette_mode();
    select_plane(0);
    if (failure) show_save_failure(failure);
    clear_region_prompt();
    return SAVED;
}

int open_image_file(const char* file_name) {
    int fd = open(file_name, O_RDONLY | O_CLOEXEC);
    struct stat info;
    // The test is made on the open descriptor, so it holds for the very file that will be read. A
    // directory or device is closed and reported like a missing file.
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        close(fd);
        fd = -1;
    }
    if (fd < 0) {
        // On the last row the line feed would scroll the whole editor screen up.
        txt_puts(machine().txt.cursor_row + 1 < screen_rows() ? "ファイルハンドルエラー\n"
                                                               : "ファイルハンドルエラー");
        confirm_yes_no(10, 15, "画像ファイルがありません。確認して下さい。");
    }
    return fd;
}

void load_pck_file(int x, int y, const char* file_name) {
    const int fd = open_image_file(file_name);
    if (fd < 0) return;
    PckImage image;
    const PckRead result = read_pck_image(fd, image);
    // The image is in memory by now, whatever the result, so the descriptor is closed once for all
    // the paths below.
    close(fd);
    if (result != PckRead::ok) {
        confirm_yes_no(10, 15, read_failure_text(result));
        return;
    }

    // On 16-colour hardware the palette mode is 1 only while the image is put; the 2 afterwards is
    // the mode restore_palette_mode also sets there.
    if (has_16_colours()) gr_colour(255, 255, 255, 1);
    select_colour_image();
    gr_put(x, y, image.bytes.get(), image.size, 0, 0, 0, 7);
    if (has_16_colours()) gr_colour(255, 255, 255, 2);
    select_plane(0);
}
