/*
 * Holds the option summary as one constant text and writes it to standard output through the Shift
 * JIS terminal routine, so the text has to stay in that encoding.
 */
#include "frame/usage.h"

#include <cstdio>

#include "host/terminal.h"
#include "pc98/text_screen.h"

const char* usage_text() {
    return " VELDOR Ver2.9                <起動ｵﾌﾟｼｮﾝ>\n"
           "\n"
           " VELDOR -W      :起動時画面拡大。(起動後の変更はf･3)\n"
           " VELDOR -P=PIC  :ｾｰﾌﾞ･ﾛｰﾄﾞする画像ﾌｧｲﾙの拡張子指定\n"
           " VELDOR -PCK    :PCKﾓｰﾄﾞ　PCKﾌｧｲﾙとして画像ｾｰﾌﾞ/ﾛｰﾄﾞ(Shift+M:ﾄｸﾞﾙ)\n"
           " VELDOR -I=TEST.FIG -O=SMP.FIG -X120  :保存済みﾌｧｲﾙの拡大/縮小\n"
           " (上の例ではTEST.FIGを変換倍率を120%としSMP.FIGに出力)\n"
           " VELDOR -?      :起動ｵﾌﾟｼｮﾝ表示  (この画面)\n";
}

void show_usage() {
    txt_set_attr(7);
    terminal_write_sjis(stdout, usage_text());
}
