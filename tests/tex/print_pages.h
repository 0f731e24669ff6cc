#pragma once
// Printing picture files as a user does: a document that \inputs each file on a page of its own,
// latex (or platex for Shift JIS texts) and dvipdfmx, then each page as 100 dpi pixels.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ink_image.h"

namespace print_pages {

namespace fs = std::filesystem;

inline std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The picture's origin is put on the centre of pixel (38, 53), where the screen shows it, by the
// page offsets alone; the margins stay the class's own. The first line of the page holds the
// picture, whose height (100 units) is below \topskip, so its baseline lies \topskip down.
inline std::string document(bool japanese, const std::vector<std::string>& files) {
    std::string doc = japanese ? "\\documentclass{jarticle}\n" : "\\documentclass{article}\n";
    doc +=
        "\\pagestyle{empty}\n"
        "\\setlength\\hoffset{0.385in}\\addtolength\\hoffset{-1in}"
        "\\addtolength\\hoffset{-\\oddsidemargin}\n"
        "\\setlength\\voffset{0.535in}\\addtolength\\voffset{-1in}"
        "\\addtolength\\voffset{-\\topmargin}\n"
        "\\addtolength\\voffset{-\\headheight}\\addtolength\\voffset{-\\headsep}"
        "\\addtolength\\voffset{-\\topskip}\n"
        "\\begin{document}\n"
        "\\typeout{PLACEMENT \\the\\hoffset\\space\\the\\oddsidemargin\\space\\the\\voffset"
        "\\space\\the\\topmargin\\space\\the\\headheight\\space\\the\\headsep\\space\\the\\topskip}\n";
    for (const auto& file : files) doc += "\\noindent\\input{" + file + "}\n\\newpage\n";
    doc += "\\end{document}\n";
    return doc;
}

// Where the picture's origin lands, in pixels of a 100 dpi page, from the lengths TeX used.
struct Origin {
    double x = 0, y = 0;
};

inline std::optional<Origin> origin_from_log(const std::string& log) {
    auto at = log.find("PLACEMENT ");
    if (at == std::string::npos) return std::nullopt;
    std::istringstream in(log.substr(at + 10));
    double v[7];
    for (double& value : v) {
        std::string word;
        if (!(in >> word) || word.size() < 3 || word.substr(word.size() - 2) != "pt")
            return std::nullopt;
        value = std::strtod(word.c_str(), nullptr);
    }
    const double inch = 72.27, dpi = 100;
    // The DVI origin is 1 in right of and below the page corner.
    return Origin{(inch + v[0] + v[1]) / inch * dpi,
                  (inch + v[2] + v[3] + v[4] + v[5] + v[6]) / inch * dpi};
}

struct Printed {
    std::string failure;           // empty when every step worked
    std::string messages;          // what latex and dvipdfmx said worth reading
    Origin origin;
    std::vector<std::vector<std::uint8_t>> pages;  // grey levels, 640 x 400 each
};

inline int run(const fs::path& dir, const std::string& command, const std::string& out) {
    std::string line = "cd '" + dir.string() + "' && " + command + " >'" + out + "' 2>&1";
    return std::system(line.c_str());
}

inline std::optional<std::vector<std::uint8_t>> read_pgm(const fs::path& path) {
    std::string bytes = read_all(path);
    std::istringstream in(bytes);
    std::string magic;
    int w = 0, h = 0, max = 0;
    if (!(in >> magic >> w >> h >> max) || magic != "P5" || w != ink::WIDTH ||
        h != ink::HEIGHT || max != 255)
        return std::nullopt;
    std::size_t start = static_cast<std::size_t>(in.tellg()) + 1;
    if (bytes.size() < start + static_cast<std::size_t>(w) * h) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(start),
                                     bytes.begin() + static_cast<long>(start) + w * h);
}

// Typesets the files (already in dir) and renders the screen's area of every page.
inline Printed print(const fs::path& dir, const std::string& stem, bool japanese,
                     const std::vector<std::string>& files) {
    Printed result;
    std::ofstream(dir / (stem + ".tex"), std::ios::binary) << document(japanese, files);
    std::string tex = japanese ? "platex -kanji=sjis" : "latex";
    if (run(dir, tex + " -interaction=batchmode -halt-on-error " + stem + ".tex", stem + ".tex.out")) {
        // A missing program says so in the output; TeX's own errors are in the log.
        result.failure = tex + " failed:\n" + read_all(dir / (stem + ".tex.out")) +
                         read_all(dir / (stem + ".log"));
        return result;
    }
    auto origin = origin_from_log(read_all(dir / (stem + ".log")));
    if (!origin) {
        result.failure = "no placement in the log of " + stem;
        return result;
    }
    result.origin = *origin;
    std::string map = japanese ? " -f ptex-haranoaji.map" : "";
    if (run(dir, "dvipdfmx -q" + map + " " + stem + ".dvi", stem + ".pdf.out")) {
        result.failure = "dvipdfmx failed:\n" + read_all(dir / (stem + ".pdf.out"));
        return result;
    }
    result.messages = read_all(dir / (stem + ".pdf.out"));
    // Pixel (x, y) is screen dot (x, y) when the origin is the centre of pixel (38, 53).
    double cx = origin->x - 0.5 - 38, cy = origin->y - 0.5 - 53;
    if (std::fabs(cx - std::round(cx)) > 0.02 || std::fabs(cy - std::round(cy)) > 0.02 || cx < -0.5 ||
        cy < -0.5) {
        char text[120];
        std::snprintf(text, sizeof text, "the origin lands at (%.3f, %.3f) px, not on a pixel centre",
                      origin->x, origin->y);
        result.failure = text;
        return result;
    }
    std::string crop = " -x " + std::to_string(std::lround(cx)) + " -y " +
                       std::to_string(std::lround(cy)) + " -W 640 -H 400 ";
    if (run(dir, "pdftoppm -r 100 -gray -aa no -aaVector no" + crop + stem + ".pdf " + stem + "-page",
            stem + ".ppm.out")) {
        result.failure = "pdftoppm failed:\n" + read_all(dir / (stem + ".ppm.out"));
        return result;
    }
    // pdftoppm numbers the pages with as many digits as the last one needs.
    std::map<int, fs::path> pages;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        std::string prefix = stem + "-page-";
        if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".pgm")
            pages[std::atoi(name.c_str() + prefix.size())] = entry.path();
    }
    for (std::size_t n = 1; n <= files.size(); ++n) {
        auto grey = pages.count(static_cast<int>(n)) ? read_pgm(pages[static_cast<int>(n)]) : std::nullopt;
        if (!grey) {
            result.failure = "page " + std::to_string(n) + " of " + stem + " was not rendered";
            return result;
        }
        result.pages.push_back(std::move(*grey));
    }
    return result;
}

}  // namespace print_pages
