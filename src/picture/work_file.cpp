#include "picture/work_file.h"

#include <cstdio>

#include "editor/prompts.h"
#include "editor/status_line.h"
#include "picture/picture_header.h"

int create_work_file() {
    std::remove(WORK_FILE_NAME);  // a missing file is fine
    for (;;) {
        std::FILE* f = std::fopen(WORK_FILE_NAME, "wb+");
        if (f) {
            std::fputs(PICTURE_HEADER, f);
            std::fclose(f);
            return 2;
        }
        ring_bell();
        ring_bell();
        ring_bell();
        if (ask_yes_no(5, 22,
                       "ﾃﾝﾎﾟﾗﾘｰﾌｧｲﾙ(veldor.$$$)の作成に失敗しました。再試行しますか?(y:Ret/n:else) ") != 1)
            return 0;
    }
}

bool append_to_work_file(const char* bytes, std::size_t n) {
    std::FILE* f = std::fopen(WORK_FILE_NAME, "ab");
    if (!f) return false;
    bool ok = std::fwrite(bytes, 1, n, f) == n;
    return std::fclose(f) == 0 && ok;
}
