// The screen is the print: every kind of record, drawn by a key script, saved, \input by a
// document and printed by latex and dvipdfmx, must cover at 100 dpi the dots the screen shows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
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
    dotted,  // a graph outside its domain: dots of every third column, far apart where the
             // graph is steep, against 0.1 in dashes: the print within 3 px of the screen, the
             // screen within a dash (6 px) of the print
    region,  // fills: the regions covered, tiles closed on the screen, any grey in print, 2 px
             // apart at most (the outermost dots of a tile lie inside the edge the grey covers)
    outlined,  // region, and the print's dark ink along the region's border (the outline's
               // dashes) within 1 px of the screen's ink
    text,    // glyphs of different fonts: the left edge and the baseline of the ink (its lowest
             // row, so these texts have no descenders)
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
// A capital letter is the key with Shift: "B" erases, "b" draws a box.
std::string at(int x, int y) {
    return "j \"" + std::to_string(x - 55) + "\" RET \"" + std::to_string(70 - y) + "\" RET ";
}
std::string line(int x1, int y1, int x2, int y2, const char* key = "l") {
    return at(x1, y1) + key + " " + at(x2, y2) + "RET RET ";
}
std::string arrow(int x1, int y1, int x2, int y2) { return line(x1, y1, x2, y2, "v"); }
std::string times(int n, const std::string& key) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key + " ";
    return keys;
}
// A cursor-key walk of d dots: grid steps of 20, then single dots.
std::string walk(int d, const char* plus, const char* minus) {
    const char* key = d < 0 ? minus : plus;
    d = std::abs(d);
    return times(d / 20, key) + times(d % 20, std::string("S-") + key);
}

// The answers to the fill questions: none, or a density with or without the outline.
const std::string UNFILLED = "n ";
std::string filled(int density, bool border = true) {
    return std::string("y ") + (border ? "y " : "n ") + "\"" + std::to_string(density) + "\" RET ";
}
// The polygon asks whether the cursor is inside before the outline question.
std::string filled_polygon(int density, bool border = true) { return "y " + filled(density, border); }

std::string box(int x1, int y1, int x2, int y2, const std::string& fill = UNFILLED) {
    return at(x1, y1) + "b " + fill + at(x2, y2) + "RET RET ";
}
std::string erase(int x1, int y1, int x2, int y2) { return at(x1, y1) + "B " + at(x2, y2) + "RET RET "; }

// An ellipse around the centre; unfilled ones are whole unless the arc's start and end are given.
std::string ellipse(int cx, int cy, int rx, int ry, const std::string& fill = UNFILLED,
                    const std::vector<std::array<int, 2>>& arc = {}) {
    std::string keys = at(cx, cy) + "o " + fill + walk(rx, "RIGHT", "LEFT") + "RET " +
                       walk(ry, "DOWN", "UP") + "RET ";
    if (fill == UNFILLED) {
        if (arc.empty()) keys += "RET ";
        for (const auto& [x, y] : arc) keys += at(x, y) + "RET ";
    }
    return keys + "RET ";
}

// A text whose cursor stands at (x, y).
std::string text(int x, int y, const std::string& typed) {
    return at(x, y) + "SPC \"" + typed + "\" RET RET ";
}

// A polygon through the points, the fill seeded at the cursor where the command starts.
std::string polygon(int seed_x, int seed_y, const std::vector<std::array<int, 2>>& points,
                    const std::string& fill = UNFILLED) {
    std::string keys = at(seed_x, seed_y) + "r " + fill;
    for (const auto& [x, y] : points) keys += at(x, y) + "SPC ";
    return keys + "RET RET ";
}

// A circle about the centre through (sx, sy); unfilled ones are whole unless the arc's end is
// given (filled ones always are).
std::string circle(int cx, int cy, int sx, int sy, const std::string& fill = UNFILLED,
                   const std::vector<std::array<int, 2>>& end = {}) {
    std::string keys = at(cx, cy) + "c " + fill + at(sx, sy) + "RET ";
    if (fill == UNFILLED) keys += end.empty() ? "RET " : at(end[0][0], end[0][1]) + "RET ";
    return keys + "RET ";
}
std::string dot(int x, int y) { return at(x, y) + "p RET "; }

// A graph of the formula (with its domain, if any) in the frame from (100, 60) to (540, 300),
// the origin at its centre (320, 180), 40 dots to the unit on both axes.
std::string graph(const std::string& formula) {
    return at(100, 60) + "f " + walk(420, "RIGHT", "LEFT") + walk(220, "DOWN", "UP") + "RET RET " +
           "RIGHT RET UP RET \"" + formula + "\" RET RET n ";
}

// A parabola from its vertex to an end point placed with the cursor keys.
std::string parabola(int x0, int y0, int x1, int y1) {
    return at(x0, y0) + "w " + walk(x1 - x0, "RIGHT", "LEFT") + walk(y1 - y0, "DOWN", "UP") + "RET RET ";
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

// Ellipses, arcs on flat ellipses with their ends placed off the curve (the print ends on the
// same rays), parabolas and a polygon.
std::string shapes() {
    return ellipse(130, 120, 80, 40) + ellipse(330, 120, 100, 60) +
           ellipse(520, 120, 100, 30, UNFILLED, {{{600, 140}}, {{440, 90}}}) +
           ellipse(150, 280, 120, 50, UNFILLED, {{{150, 200}}, {{300, 300}}}) +
           parabola(400, 250, 460, 350) + parabola(560, 300, 610, 220) +
           polygon(0, 0, {{{380, 200}}, {{470, 210}}, {{420, 280}}});
}

// Filled with and without border.
std::string fills() {
    return ellipse(150, 150, 100, 60, filled(5)) + ellipse(400, 150, 60, 90, filled(10, false)) +
           polygon(150, 300, {{{80, 260}}, {{260, 280}}, {{170, 360}}}, filled_polygon(3)) +
           polygon(450, 320, {{{380, 300}}, {{560, 260}}, {{600, 380}}, {{420, 370}}},
                   filled_polygon(8, false));
}

// Boxes of every density in two rows of five, the outline drawn or not.
std::string densities(bool border) {
    std::string keys;
    for (int d = 1; d <= 10; ++d) {
        int x = 60 + (d - 1) % 5 * 110, y = 60 + (d - 1) / 5 * 110;
        keys += box(x, y, x + 80, y + 70, filled(d, border));
    }
    return keys;
}

const char* const DASHES = "dashes are 2 dots on, 2 off on the screen and 0.05 in in print";
const char* const HEADS = "arrowheads are an open V on the screen and a filled triangle in print";
const char* const GLYPHS = "the screen's glyphs are not the printed font: where the texts begin and "
                           "their baseline";
const char* const GRAPH_DASHES = "outside its domain a graph is every third dot column on the screen "
                                 "and dashed (0.1 in) in print";
const char* const TILES = "fills are tiles on the screen and grey in print";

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
        {"boxes",
         box(60, 60, 200, 150) + THICK + box(260, 60, 300, 250) + THIN + box(500, 280, 350, 100) +
             box(60, 200, 61, 201)},
        {"dashed boxes", DASHED + box(60, 60, 200, 150) + THICK + box(260, 60, 300, 250), Check::dashed,
         0.99, DASHES},
        {"boxes of every fill, outlined", densities(true), Check::outlined, 0.99, TILES},
        {"boxes of every fill, no outline", densities(false), Check::region, 0.99, TILES},
        {"dashed filled box and polygon",
         DASHED + box(60, 60, 200, 150, filled(4)) +
             polygon(320, 200, {{{300, 100}}, {{500, 100}}, {{500, 250}}, {{400, 150}}, {{300, 250}}},
                     filled_polygon(6)),
         Check::region, 0.99, TILES},
        // A white or tiled fill is printed first and its dashed outline over it.
        {"dashed white boxes", box(100, 100, 300, 250, filled(10)) + DASHED + box(150, 60, 250, 200, filled(0)) +
                                   box(400, 100, 500, 200, filled(0)),
         Check::dashed, 0.99, DASHES},
        {"dashed tiled boxes, outlined", DASHED + densities(true), Check::outlined, 0.99, TILES},
        {"dashed tiled boxes, no outline", DASHED + densities(false), Check::region, 0.99, TILES},
        {"white box over black", box(100, 100, 300, 250, filled(10)) + box(150, 60, 250, 200, filled(0)) +
                                     box(400, 100, 500, 200, filled(10)) +
                                     box(420, 120, 480, 180, filled(0, false))},
        {"erase", THICK + fan(150, 120) + erase(180, 100, 300, 200) + erase(60, 220, 120, 300)},
        {"ellipses", ellipse(150, 150, 100, 60) + ellipse(400, 150, 30, 110) + THICK +
                         ellipse(250, 250, 60, 40) + THIN + ellipse(500, 250, 90, 45)},
        {"elliptic arcs",
         ellipse(150, 150, 100, 60, UNFILLED, {{{250, 200}}, {{100, 100}}}) +
             ellipse(400, 150, 50, 100, UNFILLED, {{{380, 60}}, {{500, 200}}}) +
             ellipse(300, 260, 120, 30, UNFILLED, {{{200, 280}}, {{400, 280}}})},
        // Short arcs, where an end a few dots off would show in the shares.
        {"short elliptic arcs",
         ellipse(150, 150, 100, 30, UNFILLED, {{{230, 175}}, {{250, 155}}}) +
             ellipse(400, 150, 40, 110, UNFILLED, {{{420, 50}}, {{380, 60}}}) +
             ellipse(300, 270, 120, 20, UNFILLED, {{{190, 240}}, {{180, 265}}}) +
             circle(500, 270, 560, 270, UNFILLED, {{{560, 250}}})},
        {"filled ellipses", ellipse(150, 150, 100, 60, filled(3)) + ellipse(400, 150, 60, 100, filled(8)) +
                                ellipse(300, 270, 40, 30, filled(10)),
         Check::region, 0.99, TILES},
        {"filled ellipses, no outline", ellipse(150, 150, 100, 60, filled(3, false)) +
                                            ellipse(400, 150, 60, 100, filled(8, false)),
         Check::region, 0.99, TILES},
        {"polygons",
         polygon(150, 150, {{{100, 100}}, {{250, 80}}, {{200, 250}}}) +
             polygon(0, 0, {{{300, 100}}, {{500, 100}}, {{500, 250}}, {{400, 150}}, {{300, 250}}})},
        {"dashed polygon", DASHED + polygon(0, 0, {{{100, 100}}, {{250, 80}}, {{200, 250}}}), Check::dashed,
         0.99, DASHES},
        {"filled polygons",
         polygon(180, 150, {{{100, 100}}, {{250, 80}}, {{200, 250}}}, filled_polygon(5)) +
             polygon(320, 200, {{{300, 100}}, {{500, 100}}, {{500, 250}}, {{400, 150}}, {{300, 250}}},
                     filled_polygon(7, false)),
         Check::region, 0.99, TILES},
        {"parabolas", parabola(150, 100, 230, 250) + parabola(400, 250, 480, 180) +
                          parabola(560, 100, 583, 250)},
        {"thick parabolas", THICK + parabola(150, 100, 230, 250) + parabola(400, 150, 423, 280)},
        {"narrow parabolas", parabola(300, 200, 310, 300) + THICK + parabola(450, 100, 462, 280),
         Check::ink, 0.95, "the file holds a point every 5 dots: the printed chords cut up to 1.25 dots "
                           "inside a curve this narrow"},
        {"circles, arcs, dots",
         circle(100, 100, 160, 100) + circle(300, 100, 340, 100, UNFILLED, {{{300, 160}}}) +
             circle(120, 260, 180, 260, UNFILLED, {{{160, 200}}}) +
             circle(320, 270, 280, 230, UNFILLED, {{{330, 340}}}) + THICK + circle(480, 120, 540, 120) +
             dot(450, 280) + dot(470, 280) + dot(600, 330)},
        {"filled circles", circle(100, 100, 160, 100, filled(5)) + circle(300, 100, 340, 100, filled(10, false)) +
                               THICK + circle(200, 260, 280, 260, filled(3)) +
                               circle(450, 260, 520, 260, filled(8, false)),
         Check::region, 0.99, TILES},
        {"ellipses, arcs, parabolas, polygons", shapes()},
        {"the same, thick pen", THICK + shapes()},
        {"filled ellipses and polygons", fills(), Check::region, 0.99, TILES},
        {"filled, thick pen", THICK + fills(), Check::region, 0.99, TILES},
        // Arcs have no dashed style: they print solid, and the screen shows them so.
        {"circles and ellipses, dashed style",
         DASHED + circle(150, 150, 250, 150) + circle(400, 150, 400, 60, UNFILLED, {{{500, 200}}}) +
             ellipse(250, 260, 100, 40) + THICK + circle(520, 260, 560, 260)},
        {"circles and arcs, thin pen",
         THIN + circle(150, 150, 250, 150) + circle(400, 150, 400, 60, UNFILLED, {{{500, 200}}})},
        {"dashed parabolas", DASHED + parabola(150, 100, 230, 250) + parabola(400, 250, 480, 180),
         Check::dashed, 0.99, DASHES},
        {"graph", graph("x^3/8-x")},
        {"graph with dashed parts", graph("x^2/4-2[-2,2]"), Check::dotted, 0.99, GRAPH_DASHES},
        {"graph with gaps", graph("1/x") + graph("tan(x)")},
        {"graph of short pieces", graph("200x")},
        {"thick graph with dashed parts", THICK + graph("x^2/4-2[-2,2]"), Check::dotted, 0.99, GRAPH_DASHES},
        {"thick graph", THICK + graph("x^3/8-x")},
        {"text near the origin", text(60, 100, "HELIX"), Check::text, 1, GLYPHS},
        {"text at the right edge", text(560, 300, "HELIX"), Check::text, 1, GLYPHS},
        {"text with math", text(300, 200, "Area $A=2r^2$"), Check::text, 1, GLYPHS},
        {"Japanese text near the origin", text(60, 100, program_run::utf8(u8"日本語")), Check::text, 1,
         GLYPHS, {}, true},
        {"Japanese text at the right edge", text(560, 300, program_run::utf8(u8"日本語")), Check::text, 1,
         GLYPHS, {}, true},
    };
    return all;
}

// Cases whose picture the reader does not yet bring back as printed, and why. Each must still
// fail after a reload, so that the entry goes once the reader is mended.
const std::map<std::string, const char*> RELOAD_FAULTS = {
};

const char* check_name(Check check) {
    switch (check) {
        case Check::ink: return "ink";
        case Check::dashed: return "dashed";
        case Check::dotted: return "dotted";
        case Check::region: return "region";
        case Check::outlined: return "outlined";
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
    // dashed: the share of the middles of the print's gaps the screen inks (a solid line inks
    // them all); outlined: the share of the print's outline near the screen's ink
    double gaps = -1, outline = -1;
    std::string note;
    bool passed = false;
    ink::Image screen, print;  // as compared
};

// The screen's 2-dot dashes ink about half of the print's gap middles; a solid line all.
constexpr double MOST_GAPS_INKED = 0.8;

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
    if (c.check == Check::region || c.check == Check::outlined) {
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
    if (c.check == Check::dashed) {
        // Closing bridges the print's 5 px gaps; their middles lie 2 px or more from a dash.
        const ink::Image middles = ink::both(ink::close(p, 3), ink::invert(ink::dilate(p, 1)));
        if (middles.count() > 0)
            r.gaps = static_cast<double>(ink::both(s, middles).count()) / static_cast<double>(middles.count());
    } else if (c.check == Check::outlined) {
        r.outline = ink::share_near(ink::both(print, ink::border_band(p)), screen, 1);
    }
    // A printed dashed line ends where its last dash ends, up to a dash (5 px) short.
    const bool dashes = c.check == Check::dashed || c.check == Check::dotted;
    const bool region = c.check == Check::region || c.check == Check::outlined;
    int screen_to_print = dashes ? 6 : region ? 2 : 1;
    int print_to_screen = c.check == Check::ink ? 1 : c.check == Check::dotted ? 3 : 2;
    r.screen_share = ink::share_near(s, p, screen_to_print);
    r.print_share = ink::share_near(p, s, print_to_screen);
    r.passed = r.note.empty() && r.screen_share >= c.least && r.print_share >= c.least &&
               r.gaps <= MOST_GAPS_INKED && (c.check != Check::outlined || r.outline >= c.least);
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
        // Saved, then loaded again with f.2 (the one file of the list, after <.> and <..>).
        int status = sessions[i]->run(table[i].keys + "\n@plane 1 plane.png\nF1 \"" + stem +
                                      "\" RET F2 RET RIGHT RIGHT RET\n@plane 1 reloaded.png\nF10 y");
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
    // The screen as drawn and as reloaded from the saved file, each against the print.
    std::printf("%-36s %-8s %7s %7s %9s %7s %6s\n", "case", "check", "screen", "print", "reloaded",
                "print", "least");
    for (std::size_t i = 0; i < n; ++i) {
        const Case& c = table[i];
        if (!failures[i].empty()) {
            ADD_FAILURE() << c.name << ": " << failures[i];
            continue;
        }
        program_run::Plane plane = program_run::load_plane(sessions[i]->dir() / "plane.png");
        program_run::Plane again = program_run::load_plane(sessions[i]->dir() / "reloaded.png");
        ASSERT_TRUE(plane.loaded() && again.loaded()) << c.name << ": no plane image";
        Result r = compare(c, screen_ink(plane), *grey[i]);
        Result reloaded = compare(c, screen_ink(again), *grey[i]);
        std::string notes = r.note + (reloaded.note.empty() ? "" : "; reloaded: " + reloaded.note);
        const auto fault = RELOAD_FAULTS.find(c.name);
        const bool known = fault != RELOAD_FAULTS.end();
        const char* verdict = !r.passed || (!reloaded.passed && !known) ? "FAILS "
                              : !reloaded.passed                        ? "(known reload fault) "
                                                                        : "";
        std::printf("%-36s %-8s %7.4f %7.4f %9.4f %7.4f %6.2f %s%s\n", c.name, check_name(c.check),
                    r.screen_share, r.print_share, reloaded.screen_share, reloaded.print_share, c.least,
                    verdict, notes.c_str());
        if (r.gaps >= 0 || r.outline >= 0)
            std::printf("%-36s   %s %.4f, reloaded %.4f\n", "",
                        r.gaps >= 0 ? "gap middles inked" : "outline near the screen's ink",
                        r.gaps >= 0 ? r.gaps : r.outline, r.gaps >= 0 ? reloaded.gaps : reloaded.outline);
        if (*c.why) std::printf("%-36s   (%s)\n", "", c.why);
        EXPECT_TRUE(r.passed) << c.name << " (" << files[i] << ") " << r.note;
        if (known) {
            std::printf("%-36s   (known after a reload: %s)\n", "", fault->second);
            EXPECT_FALSE(reloaded.passed) << c.name << " now reloads as printed: take it off RELOAD_FAULTS";
        } else {
            EXPECT_TRUE(reloaded.passed) << c.name << " (" << files[i] << ") after a reload: " << reloaded.note;
        }
        if (keep) {
            write_overlay(*keep / (files[i].substr(0, 3) + "-overlay.png"), r.screen, r.print);
            write_overlay(*keep / (files[i].substr(0, 3) + "-reloaded.png"), reloaded.screen,
                          reloaded.print);
            fs::copy_file(sessions[i]->dir() / "plane.png", *keep / (files[i].substr(0, 3) + "-plane.png"),
                          fs::copy_options::overwrite_existing);
        }
    }
    if (keep) fs::copy(tex.dir(), *keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace
