// Texts typed with Space through the built program, saved and read back from the file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "picture/picture_header.h"
#include "program_run.h"

namespace {

TEST(TextSaveEndToEnd, TextsInARowAreAllSavedInOrder) {
    // More than 30 flush on the way; more than the 80 slots must never be written past them.
    for (int texts : {60, 100}) {
        SCOPED_TRACE(texts);
        program_run::Session session("texts");
        std::string script;
        std::string expected = PICTURE_HEADER;
        for (int i = 0; i < texts; ++i) {
            script += "SPC \"T" + std::to_string(i) + "\" RET RET\n";
            expected += "\\special{ip}%\n\\put(170,-170){T" + std::to_string(i) + "}%\n";
        }
        expected += "\\end{picture}\n";
        script += "F1 \"TEXTS\" RET F10";
        const int status = session.run(script);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << session.file("stderr.txt").value_or("");
        EXPECT_EQ(session.file("TEXTS.FIG").value_or(""), expected);
        EXPECT_FALSE(session.has("veldor.$$$"));
    }
}

}  // namespace
