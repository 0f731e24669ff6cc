// The instructions the ellipse, polygon and parabola commands show at each step: in the
// message window on the normal screen, on row 25 on the enlarged one; and the command legend
// and the function-key bar back when they end without a shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace {

using program_run::Session;
using program_run::utf8;

TEST(ShapePrompts, EachStepShowsItsInstruction) {
    struct Case {
        const char* name;
        const char* keys;  // the screen is dumped to step.txt before the key after them
        int row;
        const char8_t* text;
    };
    const Case cases[] = {
        {"ellipse_horizontal", "o n", 22, u8"水平方向の軸端点を指定して下さい。(ESC:取消/J:ｼﾞｬﾝﾌﾟ)"},
        {"ellipse_vertical", "o n RIGHT RET", 22, u8"鉛直方向の軸端点を指定して下さい。(ESC:取消/J:ｼﾞｬﾝﾌﾟ)"},
        {"ellipse_start", "o n RIGHT RET DOWN RET", 22,
         u8"楕円描画開始点を指定して下さい。(Ret:全楕円/ESC:取消/J:ｼﾞｬﾝﾌﾟ)"},
        {"ellipse_end", "o n RIGHT RET DOWN RET RIGHT RET", 22,
         u8"楕円描画終了点を指定して下さい。(ESC:取消/J:ｼﾞｬﾝﾌﾟ)"},
        {"polygon_start", "r", 22,
         u8"ﾌﾟﾛｯﾄした点を頂点とする多角形を描きます。最後の点をﾌﾟﾛｯﾄ後<Ret>で終了します。"},
        {"polygon_plotting", "r n", 23, u8"<SPACE> ﾌﾟﾛｯﾄ(100以下)  <Ret>　終了 <ESC> 取消 /J:ｼﾞｬﾝﾌﾟ"},
        {"polygon_question", "r n SPC RIGHT SPC RET", 22,
         u8"塗りつぶし指摘がある場合は確定後有効となります。"},
        {"polygon_inside_point_denied", "r y n", 22, u8"L:線分 　B:ﾎﾞｯｸｽ  C:円・弧  O:楕円"},
        {"polygon_return_without_points", "r n RET", 22, u8"L:線分 　B:ﾎﾞｯｸｽ  C:円・弧  O:楕円"},
        {"ellipse_esc", "o n ESC", 22, u8"L:線分 　B:ﾎﾞｯｸｽ  C:円・弧  O:楕円"},
        {"parabola_esc", "W ESC", 22, u8"L:線分 　B:ﾎﾞｯｸｽ  C:円・弧  O:楕円"},
        {"parabola_end", "W", 22, u8"ｸﾞﾗﾌの端点を指定して下さい。(ESC:取消)"},
        {"wide_ellipse_horizontal", "F3 DOWN RET o n", 25,
         u8"水平方向の軸端点を指定して下さい。(ESC:取消/J:ｼﾞｬﾝﾌﾟ)"},
        {"wide_ellipse_start", "F3 DOWN RET o n RIGHT RET DOWN RET", 25,
         u8"楕円描画開始点を指定して下さい。(Ret:全楕円/ESC:取消/J:ｼﾞｬﾝﾌﾟ)"},
        // the first instruction waits for a key of its own on the enlarged screen
        {"wide_polygon_start", "F3 DOWN RET r", 25,
         u8"ﾌﾟﾛｯﾄした点を頂点とする多角形を描きます。最後の点をﾌﾟﾛｯﾄ後<Ret>で終了します。"},
        {"wide_polygon_plotting", "F3 DOWN RET r SPC n", 25,
         u8"<SPACE> ﾌﾟﾛｯﾄ(100以下)  <Ret>　終了 <ESC> 取消 /J:ｼﾞｬﾝﾌﾟ"},
        {"wide_parabola_end", "F3 DOWN RET W", 25, u8"ｸﾞﾗﾌの端点を指定して下さい。(ESC:取消)"},
        {"wide_parabola_esc", "F3 DOWN RET W ESC", 25, u8"TeX 保  存 読　込"},
        {"wide_ellipse_esc", "F3 DOWN RET o n RIGHT RET ESC", 25, u8"TeX 保  存 読　込"},
        {"wide_polygon_esc", "F3 DOWN RET r SPC n SPC ESC", 25, u8"TeX 保  存 読　込"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(std::string("prompt-") + c.name);
        s.run(std::string(c.keys) + " @text step.txt ESC");
        const std::vector<std::string> rows = s.rows("step.txt");
        ASSERT_GE(static_cast<int>(rows.size()), c.row);
        EXPECT_NE(rows[c.row - 1].find(utf8(c.text)), std::string::npos) << rows[c.row - 1];
    }
}

}  // namespace
