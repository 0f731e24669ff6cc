#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/key_script.h"

namespace {

// A NUL byte is no blank and no prefix letter: the word it is in is an unknown key.
TEST(KeyScript, NulByteIsPartOfItsWord) {
    using namespace std::string_literals;
    const std::string scripts[] = {"a\0b"s, "\0"s, "RET\n\0-a"s, "\0-RET"s};
    for (const std::string& script : scripts) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(parse_key_script(script, steps, error));
        EXPECT_NE(error.find(": unknown key '"), std::string::npos) << error;
        EXPECT_TRUE(steps.empty());
    }
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_FALSE(parse_key_script("RET\n\0-a"s, steps, error));
    EXPECT_EQ(error.substr(0, 8), "line 2: ");
}

// A broken UTF-8 sequence in quoted text is refused by itself; the characters after it are not
// taken into it and typed as something else.
TEST(KeyScript, BrokenSequenceInQuotedTextIsRefusedAlone) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(parse_key_script("\"\xE5" "10\"", steps, error));
    EXPECT_NE(error.find("has no Shift JIS form"), std::string::npos) << error;
    EXPECT_TRUE(parse_key_script("\"\xE5\x86\x86" "10\"", steps, error)) << error;
    ASSERT_EQ(steps.size(), 4u);  // the two bytes of the double-width character, then 1 and 0
    EXPECT_EQ(steps[2].key.code & 0xFF, '1');
}

}  // namespace
