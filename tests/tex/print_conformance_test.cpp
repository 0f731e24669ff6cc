// The screen is the print: every kind of record, drawn by a key script, saved, \input by a
// document and printed by latex and dvipdfmx, must cover at 100 dpi the dots the screen shows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../program_run.h"
#include "ink_image.h"
#include "print_pages.h"

namespace {

namespace fs = std::filesystem;

// How a case compares the screen plane with the print.
enum class Check {
    ink,     // pixel for pixel, 1 px apart at most
    dashed,  // the print's dashes within 2 px of the screen's (a dot beside one of its 2-dot
             // gaps), the screen's within a printed dash (6 px) of the print's
    region,  // fills: the regions covered, tiles closed on the screen, any grey in print
    text,    // glyphs of different fonts: the left edge and the baseline of the ink
};

struct Case {
    const char* name;
    std::string keys;        // draws the picture; the test adds the plane, the save and the end
    Check check = Check::ink;
    double least = 0.99;     // both shares; for texts the largest offset in dots
    const char* why = "";    // where screen and print cannot agree one for one
    std::vector<std::array<int, 3>> heads = {};  // arrow tips (x, y, radius) kept out of the shares
    bool japanese = false;   // Shift JIS texts: platex
};

// Key scripts in screen dots: the jump answers are dots from the origin (55, 70), y upwards.
std::string at(int x, int y) {
    return "J \"" + std::to_string(x - 55) + "\" RET \"" + std::to_string(70 - y) + "\" RET ";
}
std::string line(int x1, int y1, int x2, int y2, const char* key = "L") {
    return at(x1, y1) + key + " " + at(x2, y2) + "RET RET ";
}
std::string arrow(int x1, int y1, int x2, int y2) { return line(x1, y1, x2, y2, "V"); }

// Moves a point by dx, dy dots with the arrow keys: 20-dot steps, then single dots.
std::string steps(int dx, int dy) {
    std::string keys;
    auto axis = [&](int d, const std::string& plus, const std::string& minus) {
        const std::string& key = d < 0 ? minus : plus;
        for (int i = 0; i < std::abs(d) / 20; ++i) keys += key + " ";
        for (int i = 0; i < std::abs(d) % 20; ++i) keys += "S-" + key + " ";
    };
    axis(dx, "RIGHT", "LEFT");
    axis(dy, "DOWN", "UP");
    return keys;
}
// An ellipse centred at (cx, cy); the fill answers come first, then the two semi-axes, then
// the arc's ends (Return alone for the whole ellipse).
std::string ellipse(int cx, int cy, int rx, int ry, const std::string& fill = "n ",
                    const std::string& ends = "RET ") {
    return at(cx, cy) + "o " + fill + steps(rx, 0) + "RET " + steps(0, ry) + "RET " + ends + "RET ";
}
// A parabola from the vertex (x0, y0) to the end point (x1, y1).
std::string parabola(int x0, int y0, int x1, int y1) {
    return at(x0, y0) + "W " + steps(x1 - x0, y1 - y0) + "RET RET ";
}
// A polygon through the points, filled from (sx, sy) when fill answers say so.
std::string polygon(int sx, int sy, const std::string& fill, std::vector<std::array<int, 2>> points) {
    std::string keys = at(sx, sy) + "R " + fill;
    for (const auto& p : points) keys += at(p[0], p[1]) + "SPC ";
    return keys + "RET RET ";
}
std::string shapes() {
    return ellipse(130, 120, 80, 40) + ellipse(330, 120, 100, 60) +
           // arcs on flat ellipses, ends placed off the curve: the print ends on the same rays
           ellipse(520, 120, 100, 30, "n ", at(600, 140) + "RET " + at(440, 90) + "RET ") +
           ellipse(150, 280, 120, 50, "n ", at(150, 200) + "RET " + at(300, 300) + "RET ") +
           parabola(400, 250, 460, 350) + parabola(560, 300, 610, 220) +
           polygon(0, 0, "n ", {{380, 200}, {470, 210}, {420, 280}});
}

// Filled with and without border.
std::string fills() {
    return ellipse(150, 150, 100, 60, "y y \"5\" RET ") + ellipse(400, 150, 60, 90, "y n \"10\" RET ") +
           polygon(150, 300, "y y y \"3\" RET ", {{80, 260}, {260, 280}, {170, 360}}) +
           polygon(450, 320, "y y n \"8\" RET ", {{380, 300}, {560, 260}, {600, 380}, {420, 370}});
}

const std::string THICK = "F4 DOWN RET ";
const std::string THIN = "F4 DOWN DOWN RET ";
const std::string DASHED = "F5 DOWN RET ";

// Lines of every slope class from one centre, and a long shallow one.
std::string fan(int cx, int cy) {
    std::string keys;
    const int ends[][2] = {{100, 0}, {100, 17}, {100, 60}, {100, 100}, {45, 100}, {0, 100},
                           {-30, 100}, {-100, 100}, {-100, 7}, {-100, -40}, {-20, -100}, {80, -90}};
    for (const auto& e : ends) keys += line(cx, cy, cx + e[0], cy + e[1]);
    return keys + line(cx - 100, cy + 130, cx + 300, cy + 115);
}

const char* const DASHES = "dashes are 2 dots on, 2 off on the screen and 0.05 in in print";
const char* const HEADS = "arrowheads are an open V on the screen and a filled triangle in print";

std::vector<Case> cases() {
    std::vector<Case> all = {
        {"lines, normal pen", fan(150, 120)},
        {"lines, thick pen", THICK + fan(150, 120)},
        {"lines, thin pen", THIN + fan(150, 120)},
        {"dashed lines, normal pen", DASHED + fan(150, 120), Check::dashed, 0.99, DASHES},
        {"dashed lines, thick pen", DASHED + THICK + fan(150, 120), Check::dashed, 0.99, DASHES},
        {"dashed lines, thin pen", DASHED + THIN + fan(150, 120), Check::dashed, 0.99, DASHES},
        {"arrows",
         arrow(100, 150, 200, 150) + arrow(300, 250, 300, 100) + arrow(400, 100, 400, 250) +
             arrow(600, 150, 450, 180) + arrow(100, 300, 230, 220),
         Check::ink, 0.99, HEADS,
         {{200, 150, 8}, {300, 100, 8}, {400, 250, 8}, {450, 180, 8}, {230, 220, 8}}},
        {"dashed arrows, thick pen",
         DASHED + THICK + arrow(100, 150, 200, 150) + arrow(300, 250, 300, 100) +
             arrow(600, 150, 450, 180),
         Check::dashed, 0.99, HEADS,
         {{200, 150, 8}, {300, 100, 8}, {450, 180, 8}}},
        {"ellipses, arcs, parabolas, polygons", shapes()},
        {"the same, thick pen", THICK + shapes()},
        {"filled ellipses and polygons", fills(), Check::region},
        {"filled, thick pen", THICK + fills(), Check::region},
    };
    return all;
}

const char* check_name(Check check) {
    switch (check) {
        case Check::ink: return "ink";
        case Check::dashed: return "dashed";
        case Check::region: return "region";
        case Check::text: return "text";
    }
    return "?";
}

ink::Image screen_ink(const program_run::Plane& plane) {
    ink::Image image;
    for (int y = 0; y < ink::HEIGHT; ++y)
        for (int x = 0; x < ink::WIDTH; ++x) image.set(x, y, plane.dot(x, y));
    return image;
}

// Printed ink is black; a grey fill counts only as a region.
ink::Image printed(const std::vector<std::uint8_t>& grey, int below) {
    ink::Image image;
    for (std::size_t i = 0; i < grey.size(); ++i) image.on[i] = grey[i] < below;
    return image;
}

struct Result {
    double screen_share = 0, print_share = 0;
    std::string note;
    bool passed = false;
    ink::Image screen, print;  // as compared
};

Result compare(const Case& c, const ink::Image& screen, const std::vector<std::uint8_t>& grey) {
    Result r;
    ink::Image print = printed(grey, 128);
    if (c.check == Check::text) {
        ink::Box s = ink::bounds(screen), p = ink::bounds(print);
        if (s.empty() || p.empty()) {
            r.note = s.empty() ? "no text on the screen" : "no text in print";
            return r;
        }
        int left = p.left - s.left, base = p.bottom - s.bottom;
        char text[200];
        std::snprintf(text, sizeof text,
                      "screen x %d-%d y %d-%d, print x %d-%d y %d-%d: left %+d, baseline %+d", s.left,
                      s.right, s.top, s.bottom, p.left, p.right, p.top, p.bottom, left, base);
        r.note = text;
        r.screen_share = left;
        r.print_share = base;
        r.passed = std::abs(left) <= c.least && std::abs(base) <= c.least;
        return r;
    }
    ink::Image s = screen, p = print;
    if (c.check == Check::region) {
        s = ink::close(s, 2);
        p = printed(grey, 250);
    }
    if (!c.heads.empty()) {
        // The heads still have to be there: ink on both sides at each tip.
        for (const auto& [x, y, radius] : c.heads) {
            bool on_screen = false, in_print = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    on_screen = on_screen || screen.at(x + dx, y + dy);
                    in_print = in_print || print.at(x + dx, y + dy);
                }
            if (!on_screen || !in_print)
                r.note += "no head at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                          (on_screen ? "in print " : "on the screen ");
        }
        s = ink::without_discs(s, c.heads);
        p = ink::without_discs(p, c.heads);
    }
    r.screen = s;
    r.print = p;
    // A printed dashed line ends where its last dash ends, up to a dash (5 px) short.
    r.screen_share = ink::share_near(s, p, c.check == Check::dashed ? 6 : 1);
    r.print_share = ink::share_near(p, s, c.check == Check::dashed ? 2 : 1);
    r.passed = r.note.empty() && r.screen_share >= c.least && r.print_share >= c.least;
    return r;
}

// Screen and print over each other: black where both have ink, red the screen's alone, blue
// the print's alone, grey the print's fills.
void write_overlay(const fs::path& path, const ink::Image& screen, const ink::Image& print) {
    std::vector<std::uint8_t> rgb(ink::WIDTH * ink::HEIGHT * 3, 255);
    for (int i = 0; i < ink::WIDTH * ink::HEIGHT; ++i) {
        std::uint8_t* px = &rgb[static_cast<std::size_t>(i) * 3];
        if (screen.on[i] && print.on[i]) px[0] = px[1] = px[2] = 0;
        else if (screen.on[i]) px[1] = px[2] = 0;
        else if (print.on[i]) px[0] = px[1] = 0;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = ink::WIDTH;
    image.height = ink::HEIGHT;
    image.format = PNG_FORMAT_RGB;
    png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
}

// Runs fn(i) for i in [0, n) on a few threads at once.
template <class Fn>
void in_parallel(std::size_t n, Fn fn) {
    std::atomic<std::size_t> next{0};
    unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < count; ++t)
        workers.emplace_back([&] {
            for (std::size_t i; (i = next++) < n;) fn(i);
        });
    for (auto& w : workers) w.join();
}

TEST(ScreenIsThePrint, EveryKindOfRecord) {
    const std::vector<Case> table = cases();
    const std::size_t n = table.size();

    // The drawings, side by side: each in a directory of its own.
    std::vector<std::unique_ptr<program_run::Session>> sessions(n);
    std::vector<std::string> files(n), failures(n);
    in_parallel(n, [&](std::size_t i) {
        char stem[8];
        std::snprintf(stem, sizeof stem, "C%02zu", i + 1);
        files[i] = std::string(stem) + ".FIG";
        sessions[i] = std::make_unique<program_run::Session>(stem);
        int status = sessions[i]->run(table[i].keys + "\n@plane 1 plane.png\nF1 \"" + stem + "\" RET F10");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !sessions[i]->has(files[i]))
            failures[i] = "the drawing did not end in a saved file: " +
                          sessions[i]->file("stderr.txt").value_or("");
    });

    // One document per TeX program, every picture on a page of its own.
    program_run::Session tex("print");
    std::vector<std::size_t> latin, japanese;
    for (std::size_t i = 0; i < n; ++i) {
        if (!failures[i].empty()) continue;
        fs::copy_file(sessions[i]->dir() / files[i], tex.dir() / files[i]);
        (table[i].japanese ? japanese : latin).push_back(i);
    }
    std::vector<std::size_t> page_of(n);
    std::vector<std::vector<std::uint8_t>*> grey(n, nullptr);
    print_pages::Printed docs[2];
    in_parallel(2, [&](std::size_t d) {
        const auto& which = d ? japanese : latin;
        if (which.empty()) return;
        std::vector<std::string> names;
        for (auto i : which) names.push_back(files[i]);
        docs[d] = print_pages::print(tex.dir(), d ? "japanese" : "latin", d == 1, names);
    });
    for (int d = 0; d < 2; ++d) {
        const auto& which = d ? japanese : latin;
        ASSERT_TRUE(which.empty() || docs[d].failure.empty()) << docs[d].failure;
        for (std::size_t k = 0; k < which.size(); ++k) grey[which[k]] = &docs[d].pages[k];
        if (!docs[d].messages.empty()) std::printf("dvipdfmx said:\n%s", docs[d].messages.c_str());
    }

    const char* keep_dir = std::getenv("VELDOR_PRINT_KEEP");
    std::optional<fs::path> keep;
    if (keep_dir) {
        keep = keep_dir;
        fs::create_directories(*keep);
    }
    std::printf("%-34s %-7s %7s %7s %6s\n", "case", "check", "screen", "print", "least");
    for (std::size_t i = 0; i < n; ++i) {
        const Case& c = table[i];
        if (!failures[i].empty()) {
            ADD_FAILURE() << c.name << ": " << failures[i];
            continue;
        }
        program_run::Plane plane = program_run::load_plane(sessions[i]->dir() / "plane.png");
        ASSERT_TRUE(plane.loaded()) << c.name << ": no plane image";
        Result r = compare(c, screen_ink(plane), *grey[i]);
        std::printf("%-34s %-7s %7.4f %7.4f %6.2f %s%s\n", c.name, check_name(c.check), r.screen_share,
                    r.print_share, c.least, r.passed ? "" : "FAILS ", r.note.c_str());
        if (*c.why) std::printf("%-34s   (%s)\n", "", c.why);
        EXPECT_TRUE(r.passed) << c.name << " (" << files[i] << ") " << r.note;
        if (keep) {
            write_overlay(*keep / (files[i].substr(0, 3) + "-overlay.png"), r.screen, r.print);
            fs::copy_file(sessions[i]->dir() / "plane.png", *keep / (files[i].substr(0, 3) + "-plane.png"),
                          fs::copy_options::overwrite_existing);
        }
    }
    if (keep) fs::copy(tex.dir(), *keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace
