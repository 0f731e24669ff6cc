#include "picture/read_picture_file.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/cursor.h"
#include "editor/editor_state.h"
#include "pc98/graphics.h"
#include "picture/draw_text.h"
#include "picture/graph_dots.h"
#include "picture/shading_tiles.h"
#include "picture/text_record.h"
#include "picture/work_file.h"

namespace {

constexpr int NONE = 999;
constexpr double NO_SHADING = -1;
constexpr u16 DASHED = 0xCCCC;
constexpr int THICK_PEN = 20;

enum class PathEnd { none, fp, da, ip };

struct Point {
    int x, y;
};

// A line's byte at pos, or NUL past its end (which matches no test).
char at(const std::string& line, std::size_t pos) { return pos < line.size() ? line[pos] : '\0'; }

// Piece n (from 1) of the line cut at any of delims, runs of them counting as one.
std::string token(const std::string& line, const char* delims, int n) {
    std::size_t pos = 0;
    for (int k = 1;; ++k) {
        pos = line.find_first_not_of(delims, pos);
        if (pos == std::string::npos) return "";
        const std::size_t end = line.find_first_of(delims, pos);
        if (k == n) return line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (end == std::string::npos) return "";
        pos = end;
    }
}

// Numbers of a file are kept in the 16 bits of screen positions, so that no sum made of
// them can overflow, whatever the file holds.
int to_16_bits(double value) {
    if (!(value >= INT16_MIN)) return value > 0 ? INT16_MAX : INT16_MIN;  // NaN too
    return value > INT16_MAX ? INT16_MAX : static_cast<int>(value);
}

int int_token(const std::string& line, const char* delims, int n) {
    return to_16_bits(static_cast<double>(std::strtol(token(line, delims, n).c_str(), nullptr, 10)));
}

double double_token(const std::string& line, const char* delims, int n) {
    return std::strtod(token(line, delims, n).c_str(), nullptr);
}

int truncated_token(const std::string& line, const char* delims, int n) {
    return to_16_bits(double_token(line, delims, n));
}

void select_plane(int plane) { gr_screen(2, 0, plane, 7); }
// Eight colours: colour 1 marks the borders of white fills.
void enter_mode_3() { gr_screen(3, 0, 0, 1); }
void leave_mode_3() { gr_screen(2, 0, 0, 7); }

void solid(Point a, Point b, int colour) { gr_line(a.x, a.y, b.x, b.y, colour, 0, 0, 0); }
void dashed(Point a, Point b, int colour) { gr_line(a.x, a.y, b.x, b.y, colour, 0, 1, DASHED); }

class Replay {
public:
    void line(const std::string& text);

private:
    // Path points and arc centres; box corners, centres and graph points round differently
    // for negative numbers.
    static Point path_dot(Point p) { return {(p.x + 380) / 10, (p.y + 530) / 10}; }
    static Point corner_dot(Point p) { return {p.x / 10 + 38, p.y / 10 + 53}; }

    int density() const { return sh_ >= 0 && sh_ <= 1 ? static_cast<int>(std::lround(sh_ * 10)) : -1; }
    u8 row_tile() const {
        const int d = density();
        return d >= 0 && d < TILE_COUNT ? editor_state().tile_patterns[d] : 0;
    }

    template <typename Draw>
    void each_segment(Draw draw) const {
        for (std::size_t i = 1; i < path_.size(); ++i) draw(path_dot(path_[i - 1]), path_dot(path_[i]));
    }

    // A segment in the pen of the file: the thick pen adds copies one dot up and one dot
    // right, as thick lines are shown.
    template <typename Draw>
    void pen_line(Draw draw, Point a, Point b, int colour) const {
        draw(a, b, colour);
        if (pen_width_ != THICK_PEN) return;
        draw({a.x, a.y - 1}, {b.x, b.y - 1}, colour);
        draw({a.x + 1, a.y}, {b.x + 1, b.y}, colour);
    }

    void off_paint_box();
    void graph_marker();
    void centre(const std::string& text);
    void path_end(PathEnd kind);
    void fill_box();
    void draw_segments(PathEnd kind);
    void reset_path();
    void path_point(const std::string& text);
    void put_text(const std::string& text);
    void arc(const std::string& text);

    std::vector<Point> path_;  // grows as needed: a file may hold paths of any length
    double sh_ = NO_SHADING;
    double box_fill_ = NO_SHADING;  // the shading the last box was filled with
    bool sh_spent_ = false;  // the shading's path is closed; only its Centre line may follow
    int pen_width_ = 10;
    int end_kind_ = 0;  // 0 ip, 1 da, 2 fp
    int box_mode_ = 0;
    int paint_state_ = 0;
    bool in_graph_ = false;
    Point previous_{NONE, NONE};
};

void Replay::line(const std::string& text) {
    const bool centre_line = at(text, 0) == '%' && at(text, 2) == 'C';
    // A shading belongs to the record it opens: once its path is closed, anything but that
    // record's Centre line starts afresh (an arrowhead's "sh 1" must not fill a later circle).
    if (sh_spent_ && !centre_line) sh_ = NO_SHADING;
    sh_spent_ = false;

    const char c9 = at(text, 9), c10 = at(text, 10);
    auto special = [&](char a, char b) { return c9 == a && c10 == b; };
    // Each piece of a graph ends in its own path end, which the print does not join to the
    // next piece: neither does the screen (1/x has no line across its pole).
    if (in_graph_ && (special('s', 'p') || special('f', 'p') || special('d', 'a') || special('i', 'p')))
        previous_ = {NONE, NONE};

    if (at(text, 1) == 'B' && at(text, 4) == '1') {
        sh_ = NO_SHADING;
        box_mode_ = 1;
    } else if (at(text, 1) == 'B' && at(text, 4) == '2') {
        sh_ = NO_SHADING;
        box_mode_ = 2;
    } else if (at(text, 0) == '%' && at(text, 2) == 'P') {
        paint_state_ = 1;
    } else if (at(text, 0) == '%' && at(text, 2) == 'O') {
        off_paint_box();
    } else if (at(text, 1) == 'V' && at(text, 2) == 'A') {
        graph_marker();
    } else if (special('s', 'h')) {
        sh_ = double_token(text, " {}", 3);
    } else if (centre_line) {
        centre(text);
    } else if (special('p', 'n')) {
        pen_width_ = truncated_token(text, " {}", 3);
    } else if (special('f', 'p')) {
        path_end(PathEnd::fp);
    } else if (special('d', 'a')) {
        path_end(PathEnd::da);
    } else if (special('i', 'p')) {
        path_end(PathEnd::ip);
    } else if (special('p', 'a')) {
        path_point(text);
    } else {
        if (at(text, 1) == 'p' && at(text, 2) == 'u') put_text(text);
        if (special('a', 'r') || special('i', 'a')) arc(text);
    }
}

void Replay::off_paint_box() {
    select_plane(1);
    each_segment([&](Point a, Point b) {
        pen_line(solid, a, b, 0);
        if (end_kind_ == 1) pen_line(dashed, a, b, 7);
    });
    select_plane(0);
    path_.clear();
    paint_state_ = 0;
}

void Replay::graph_marker() {
    if (!in_graph_) {
        in_graph_ = true;
        return;
    }
    previous_ = {NONE, NONE};
    in_graph_ = false;
}

void Replay::centre(const std::string& text) {
    if (paint_state_ == 1) paint_state_ = 2;
    // A Centre line without a shading of its record does nothing, and keeps nothing for a
    // later record either.
    if (sh_ == NO_SHADING) return;
    const Point dot = corner_dot({truncated_token(text, ",{}", 2), truncated_token(text, ",{}", 3)});
    if (sh_ != 0) {
        const auto tile = four_row_tile(editor_state().tile_patterns, TILE_COUNT, density());
        select_plane(1);
        gr_paint_tile(dot.x, dot.y, 4, tile.data(), 7);
        select_plane(0);
    } else {
        enter_mode_3();
        if (end_kind_ != 2) gr_paint(dot.x, dot.y, 0, 1);
        leave_mode_3();
    }
    sh_ = NO_SHADING;
}

void Replay::reset_path() {
    // A painted polygon keeps its points for the "% OffPaintBox" line.
    if (paint_state_ != 2) path_.clear();
    previous_ = {NONE, NONE};
    box_mode_ = 0;
}

void Replay::path_end(PathEnd kind) {
    end_kind_ = kind == PathEnd::da ? 1 : kind == PathEnd::fp ? 2 : 0;

    if (kind == PathEnd::ip && sh_ == 0) {
        // The hidden border of a white fill, for the Centre line's flood.
        enter_mode_3();
        each_segment([](Point a, Point b) { solid(a, b, 1); });
        leave_mode_3();
        reset_path();
        sh_spent_ = true;
        return;
    }
    box_fill_ = NO_SHADING;
    if (box_mode_ != 0) fill_box();
    if ((path_.size() >= 2 && kind != PathEnd::ip) || box_mode_ != 0 || paint_state_ != 0) {
        draw_segments(kind);
        reset_path();
        sh_spent_ = true;
    }
}

void Replay::fill_box() {
    if (path_.size() < 3) return;
    const Point a = corner_dot(path_[0]);
    const Point b = corner_dot(path_[2]);
    box_fill_ = sh_;
    select_plane(1);
    if (sh_ == 1) {
        gr_line(a.x, a.y, b.x, b.y, 7, 2, 1, 7);
    } else if (sh_ == 0) {
        gr_line(a.x, a.y, b.x, b.y, 0, 2, 1, 0);
    } else if (sh_ != NO_SHADING) {
        const auto tile = four_row_tile(editor_state().tile_patterns, TILE_COUNT, density());
        gr_line(a.x, a.y, b.x, b.y, 7, 2, 2, 4, tile.data());
    }
    gr_line(a.x, a.y, b.x, b.y, 0, 1, 0, 0);
    select_plane(0);
    sh_ = NO_SHADING;
}

void Replay::draw_segments(PathEnd kind) {
    select_plane(1);
    const bool thick = pen_width_ == THICK_PEN;
    if (box_mode_ == 2 && thick && kind != PathEnd::ip && path_.size() >= 3) {
        // A thick box is shown as the box command draws it: its outline and a second one
        // from one dot after the first corner to one dot before the opposite corner, which
        // a white fill covers.
        const Point a = corner_dot(path_[0]);
        const Point b = corner_dot(path_[2]);
        const int pattern = kind == PathEnd::da ? DASHED : 0xFFFF;
        gr_line(a.x, a.y, b.x, b.y, 7, 1, 1, pattern);
        if (box_fill_ != 0) gr_line(a.x + 1, a.y + 1, b.x - 1, b.y - 1, 7, 1, 1, pattern);
    } else if (paint_state_ != 0) {
        // The edges that bound a polygon's tile, in its pen as the polygon command draws them.
        each_segment([&](Point a, Point b) { pen_line(solid, a, b, 7); });
    } else if ((kind == PathEnd::fp && !thick) || box_mode_ == 1) {
        each_segment([](Point a, Point b) { solid(a, b, 7); });
    } else if (kind == PathEnd::fp || kind == PathEnd::da) {
        const auto draw = kind == PathEnd::fp ? solid : dashed;
        each_segment([&](Point a, Point b) { pen_line(draw, a, b, 7); });
    } else if (path_.size() >= 3) {
        // ip: a borderless box loses the outline its fill left.
        const Point a = corner_dot(path_[0]);
        const Point b = corner_dot(path_[2]);
        gr_line(a.x, a.y, b.x, b.y, 0, 1, 0, 0);
    }
    select_plane(0);
}

void Replay::path_point(const std::string& text) {
    const Point p{int_token(text, " {}", 3), int_token(text, " {}", 4)};
    path_.push_back(p);
    if (!in_graph_) return;
    const Point dot = corner_dot(p);
    select_plane(1);
    draw_graph_dot(dot.x, dot.y, previous_.x != NONE, previous_.x, previous_.y, pen_width_ == THICK_PEN);
    select_plane(0);
    previous_ = dot;
    path_.clear();
}

void Replay::put_text(const std::string& text) {
    TextRecord record;
    if (!read_text_record(text, record)) return;
    draw_text(record.x, record.y, text_shown(record.text.c_str()).c_str(), 1);
}

void Replay::arc(const std::string& text) {
    const char* delims = " {}";
    const int cx = (int_token(text, delims, 3) + 380) / 10;
    const int cy = (int_token(text, delims, 4) + 530) / 10;
    const int rx = int_token(text, delims, 5) / 10;
    const int ry = int_token(text, delims, 6) / 10;
    const double start = double_token(text, delims, 7);
    const double end = double_token(text, delims, 8);
    // Rounded: the angles carry five digits, and cos(1.5708) must land on the centre's column.
    auto point = [&](double a) {
        return Point{static_cast<int>(std::lround(std::cos(a) * rx + cx)),
                     static_cast<int>(std::lround(std::sin(a) * ry + cy))};
    };
    const Point s = point(start), e = point(end);
    select_plane(1);
    if (sh_ != NO_SHADING) {
        const u8 tile = row_tile();
        gr_circle(cx, cy, rx, ry, 7, 0x65, e.x, e.y, s.x, s.y, 1, &tile);
    } else {
        gr_circle(cx, cy, rx, ry, 7, 0x05, e.x, e.y, s.x, s.y);
        // The circle command shows a thick outline as a second circle just inside it.
        if (pen_width_ == THICK_PEN && rx == ry && rx > 1)
            gr_circle(cx, cy, rx - 1, ry - 1, 7, 0x05, e.x, e.y, s.x, s.y);
    }
    // An "ia" fill keeps no border.
    if (at(text, 9) == 'i') gr_circle(cx, cy, rx, ry, 0, 0);
    select_plane(0);
    sh_ = NO_SHADING;
}

bool read_whole_file(const char* path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    bytes = text.str();
    return true;
}

bool is_end_line(const std::string& line) { return line.rfind("\\end{picture}", 0) == 0; }

bool replay_lines(const std::string& bytes, AskReadOn ask_read_on) {
    Replay replay;
    std::string copy;
    std::size_t pos = 0;
    for (int count = 1; pos < bytes.size(); ++count) {
        std::size_t end = bytes.find('\n', pos);
        end = end == std::string::npos ? bytes.size() : end + 1;
        std::string line = bytes.substr(pos, end - pos);
        pos = end;

        if (count == 1 && at(line, 1) != 'V' && !(ask_read_on && ask_read_on())) return false;
        if (count >= 5 && !is_end_line(line)) {
            copy += line;
            // A last line without its line feed would run into the next line written.
            if (copy.back() != '\n') copy += '\n';
        }
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        replay.line(line);
    }
    return append_to_work_file(copy.data(), copy.size());
}

}  // namespace

bool read_picture_file(const char* path, int cursor_x, int cursor_y, int origin_x, int origin_y,
                       AskReadOn ask_read_on) {
    // The white fills flood up to borders drawn on the overlay, so it starts empty.
    select_plane(0);
    gr_cls();
    std::string bytes;
    // Read before the work file is recreated: the picture may be the work file itself.
    const bool opened = read_whole_file(path, bytes);
    bool stored = create_work_file() == 2;
    if (stored) stored = opened && replay_lines(bytes, ask_read_on);
    select_plane(0);
    gr_cls();
    draw_cursor(cursor_x, cursor_y, origin_x, origin_y);
    return stored;
}
