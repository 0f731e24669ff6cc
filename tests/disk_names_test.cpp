#include <gtest/gtest.h>

#include <string>

#include "picture/disk_names.h"

namespace {

std::string disk(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(DiskNames, ShiftJisNamesBecomeUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"TEST.FIG", "TEST.FIG"},
        {"あい.FIG", disk(u8"あい.FIG")},
        {"ﾃｽﾄ.FIG", disk(u8"ﾃｽﾄ.FIG")},     // half-width katakana stay half-width
        {"表.FIG", disk(u8"表.FIG")},       // its second byte is 5Ch, no separator
        {"\x82", ""},                        // a lead byte without its second byte
        {"", ""},
    };
    for (const auto& [sjis, utf8] : cases) {
        SCOPED_TRACE(sjis);
        EXPECT_EQ(disk_name(sjis.c_str()), utf8);
    }
}

TEST(DiskNames, Utf8NamesBecomeShiftJis) {
    struct Case {
        std::string disk;
        const char* sjis;
        bool exact;
    };
    const Case cases[] = {
        {disk(u8"あい.FIG"), "あい.FIG", true},
        {disk(u8"\U0001F600.fig"), "?.fig", false},
        {"\xff.fig", "?.fig", false},
        {"\xe3\x81.fig", "??.fig", false},  // a cut sequence does not swallow the dot
        {disk(u8"\u301C"), "～", false},   // shares its code with the full-width tilde
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disk);
        ShownName shown = sjis_name(c.disk.c_str());
        EXPECT_EQ(shown.sjis, c.sjis);
        EXPECT_EQ(shown.exact, c.exact);
    }
}

}  // namespace
