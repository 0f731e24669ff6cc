#pragma once
// Key-script pieces for the shape commands' end-to-end tests: cursor placement, the save
// that ends a script, and the batch scaler run every saved picture must pass.
#include <gtest/gtest.h>

#include <string>

#include "picture/picture_header.h"
#include "program_run.h"

namespace shape_script {

inline const std::string HEADER = PICTURE_HEADER;
inline const std::string END = PICTURE_END;
// Saves the picture as SAMPLE.FIG and quits.
inline const std::string SAVE = " F1 \"SAMPLE\" RET F10";

// The token n times, each followed by a blank.
inline std::string times(const std::string& token, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += token + " ";
    return out;
}

// J with the offsets that take a point to screen dot (x, y) from the start-up origin (55, 70).
inline std::string jump_to(int x, int y) {
    return "J \"" + std::to_string(x - 55) + "\" RET \"" + std::to_string(70 - y) + "\" RET ";
}

// Moves a point by dx, dy dots from where it stands: 20-dot steps, then single dots.
inline std::string move_by(int dx, int dy) {
    std::string out;
    auto axis = [&](int d, const char* plus, const char* minus) {
        const std::string key = d < 0 ? minus : plus;
        const int n = d < 0 ? -d : d;
        out += times(key, n / 20) + times("S-" + key, n % 20);
    };
    axis(dx, "RIGHT", "LEFT");
    axis(dy, "DOWN", "UP");
    return out;
}

// Runs the batch scaler at 100% on a saved file; true when it accepted the file.
inline bool scaler_accepts(const program_run::Session& s, const std::string& name) {
    const std::string command = "cd '" + s.dir().string() + "' && timeout 30 '" VELDOR_BINARY
                                "' -I=" + name + " -O=SCALED.FIG -X100 >scale.txt 2>&1 </dev/null";
    return std::system(command.c_str()) == 0 && s.has("SCALED.FIG");
}

// Runs the keys and SAVE in a session of this name; the saved file must hold exactly `body`
// between the header and the closing line, and the batch scaler must take it.
inline void expect_saved(const std::string& name, const std::string& keys, const std::string& body) {
    program_run::Session s(name);
    ASSERT_EQ(s.run(keys + SAVE), 0) << s.file("stderr.txt").value_or("");
    EXPECT_EQ(s.file("SAMPLE.FIG").value_or("<none>"), HEADER + body + END);
    EXPECT_TRUE(scaler_accepts(s, "SAMPLE.FIG"));
}

// The picture plane as the keys, run in a session of this name, leave it; not loaded when the
// run wrote no image. The keys must end at the command loop.
inline program_run::Plane picture_plane_after(const std::string& name, const std::string& keys) {
    program_run::Session s(name);
    EXPECT_EQ(s.run(keys + "@plane 1 picture.png F10 y"), 0) << s.file("stderr.txt").value_or("");
    return program_run::load_plane(s.dir() / "picture.png");
}

// A text the screen shows after some keys, on row `row` (from 1), run with these arguments.
struct Shown {
    const char* args;
    const char* keys;
    int row;
    const char8_t* text;
};

// Runs the keys in a session of this name, dumps the text screen and backs out.
inline void expect_shown(const std::string& name, const Shown& c) {
    program_run::Session s(name);
    s.run(std::string(c.keys) + " @text screen.txt ESC ESC F10 y", c.args);
    const auto rows = s.rows("screen.txt");
    ASSERT_GE(rows.size(), static_cast<std::size_t>(c.row));
    EXPECT_NE(rows[c.row - 1].find(program_run::utf8(c.text)), std::string::npos) << rows[c.row - 1];
}

}  // namespace shape_script
