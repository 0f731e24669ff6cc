#pragma once
// Drawing through a key script, saving the result and checking that the batch scaler takes
// the saved file as it is.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "picture/picture_header.h"
#include "program_run.h"

namespace saved_picture {

// The saved file's shape records: the file without the header and the closing line. Fails
// the test when the run, the save or scaling the saved file by 100 % goes wrong.
inline std::string records_after(const program_run::Session& s, const std::string& script,
                                 const std::string& args = "") {
    const int status = s.run(script + " F1 \"T\" RET F10", args);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << s.file("stderr.txt").value_or("");
    const std::string file = s.file("T.FIG").value_or("");
    const std::string header = PICTURE_HEADER, end = PICTURE_END;
    if (file.size() < header.size() + end.size() || file.compare(0, header.size(), header) != 0 ||
        file.compare(file.size() - end.size(), end.size(), end) != 0) {
        ADD_FAILURE() << "no picture saved: " << file;
        return file;
    }
    const std::string scale = "cd '" + s.dir().string() + "' && timeout 30 '" VELDOR_BINARY
                              "' -I=T.FIG -O=SCALED.FIG -X100 >scale.txt 2>&1";
    const int scaled = std::system(scale.c_str());
    EXPECT_TRUE(WIFEXITED(scaled) && WEXITSTATUS(scaled) == 0)
        << "the scaler refused the file:\n" << file << s.file("scale.txt").value_or("");
    return file.substr(header.size(), file.size() - header.size() - end.size());
}

// A script and the records it must save, for tests over a table of them.
struct Case {
    const char* name;
    std::string keys;
    std::string records;
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
// Each case's test is named after it.
inline std::string case_name(const ::testing::TestParamInfo<Case>& param) { return param.param.name; }

}  // namespace saved_picture
