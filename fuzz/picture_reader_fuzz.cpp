// Arbitrary files through the picture reader in a scratch directory: whatever the file holds,
// the reading ends without a fault, the work file holds the header and the file's lines from
// the fifth on (less the closing lines, each line ended by a line feed) and the overlay is
// left empty and selected.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/cursor.h"
#include "editor/prompts.h"
#include "editor/status_line.h"
#include "pc98/graphics.h"
#include "pc98/machine.h"
#include "picture/picture_header.h"
#include "picture/read_picture_file.h"
#include "picture/work_file.h"
#include "scratch_run.h"

namespace fs = std::filesystem;

// The screen services the reader calls besides drawing; the work file never fails here.
// ring_bell and ask_yes_no come from no_menu.cpp.
void draw_cursor(int, int, int, int) {}
// The glyph tables are made by the main build; a text's placement is not what is fuzzed.
void gr_put_char(int, int, int, int, int, int, int) {}

namespace {

std::string expected_work_file(const std::string& text) {
    std::string out = PICTURE_HEADER;
    std::size_t pos = 0;
    for (int count = 1; pos < text.size(); ++count) {
        std::size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(pos, end - pos);
        pos = end;
        if (count < 5 || line.rfind("\\end{picture}", 0) == 0) continue;
        out += line;
        if (out.back() != '\n') out += '\n';
    }
    return out;
}

bool read_on() { return true; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepare_scratch_run("picture_reader_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fs::current_path(scratch_dir());
    write_file("IN.FIG", text);
    reset_machine();
    graphics_open(0);
    gr_screen(2, 0, 0, 7);
    require(read_picture_file("IN.FIG", 55, 70, 55, 70, read_on));
    require(read_file(WORK_FILE_NAME) == expected_work_file(text));
    require(machine().gr.active == 0 && machine().gr.mode == 2);
    for (const auto& row : machine().gr.planes[0])
        for (u8 byte : row) require(byte == 0);
    fs::current_path(start_dir());
    return 0;
}
