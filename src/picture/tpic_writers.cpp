#include "picture/tpic_writers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "editor/prompts.h"
#include "pc98/types.h"
#include "picture/pending_lines.h"

namespace {

constexpr int ORIGIN_X10 = 380;  // screen dot (38, 53) is the picture's origin
constexpr int ORIGIN_Y10 = 530;
constexpr int NUMBER_SIZE = 32;

// The slot a counting writer fills. A count at the capacity would write past the last slot,
// so it is flushed first; callers that keep to the flush rule never get here.
int room_for(int pending_count) {
    if (pending_count < 0) return 0;
    if (pending_count >= PENDING_SLOTS) return flush_pending_lines(pending_count);
    return pending_count;
}

char* slot_at(int pending_count) { return pending_lines()[pending_count]; }

void put_text(char* slot, const char* text) {
    std::snprintf(slot, PENDING_LINE_SIZE, "%s", text);
}

// A line with one special holding `count` numbers, e.g. "\special{pa 0 0}%\n", cut to the
// slot. Copied piece by piece: a graph writes one of these per dot column.
void put_special(char* slot, const char* head, std::initializer_list<double> numbers) {
    char* const limit = slot + PENDING_LINE_SIZE - 1;
    char* p = slot;
    auto append = [&](const char* text, std::size_t length) {
        length = std::min(length, static_cast<std::size_t>(limit - p));
        std::memcpy(p, text, length);
        p += length;
    };
    append(head, std::strlen(head));
    bool first = true;
    for (double n : numbers) {
        char text[NUMBER_SIZE];
        const int length = format_number(text, NUMBER_SIZE, n);
        if (!first) append(" ", 1);
        append(text, static_cast<std::size_t>(length));
        first = false;
    }
    append("}%\n", 3);
    *p = '\0';
}

// Coordinates are single precision before they are printed.
double single(int value) { return static_cast<double>(static_cast<float>(value)); }

// Fills the next slot with a fixed line and counts it.
int write_fixed(int pending_count, const char* text) {
    pending_count = room_for(pending_count);
    put_text(slot_at(pending_count), text);
    return count_pending_line(pending_count);
}

const char* style_end(int style) {
    if (style == 1) return "\\special{fp}%\n";
    if (style == 2) return "\\special{da 0.05}%\n";
    return "";
}

}  // namespace

namespace {

// Appends the decimal digits of n (at least `width` of them) to out; returns the new end.
char* put_digits(char* out, unsigned long n, int width = 1) {
    char digits[24];
    int d = 0;
    do {
        digits[d++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n || d < width);
    while (d > 0) *out++ = digits[--d];
    return out;
}

// The %.5g form without printf for 1 <= |value| < 100000, the numbers of almost every line.
// Returns the length, or 0 where printf must decide: a rounding that lies within the arithmetic's error
// of a tie, or one that carries into another digit count.
int format_plain(char* text, double value) {
    static const double scale[] = {1, 10, 100, 1000, 10000};
    static const unsigned long power[] = {1, 10, 100, 1000, 10000, 100000};
    double a = std::fabs(value);
    if (!(a >= 1.0 && a < 100000.0)) return 0;
    int whole_digits = a < 10 ? 1 : a < 100 ? 2 : a < 1000 ? 3 : a < 10000 ? 4 : 5;
    int fraction_digits = 5 - whole_digits;
    double r = a * scale[fraction_digits];
    double floor_r = std::floor(r);
    double frac = r - floor_r;
    if (std::fabs(frac - 0.5) < 1e-9) return 0;
    unsigned long n = static_cast<unsigned long>(floor_r) + (frac > 0.5 ? 1 : 0);
    if (n >= power[5]) return 0;
    char* p = text;
    if (value < 0) *p++ = '-';
    p = put_digits(p, n / power[fraction_digits]);
    unsigned long fraction = n % power[fraction_digits];
    int width = fraction_digits;
    while (width > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --width;
    }
    if (width > 0) {
        *p++ = '.';
        p = put_digits(p, fraction, width);
    }
    *p = '\0';
    return static_cast<int>(p - text);
}

}  // namespace

int format_number(char* out, int size, double value) {
    if (size <= 0) return 0;
    char text[32];
    int len;
    if (value == 0.0) {
        std::strcpy(text, std::signbit(value) ? "-0" : "0");
        len = static_cast<int>(std::strlen(text));
    } else if ((len = format_plain(text, value)) == 0) {
        len = std::snprintf(text, sizeof text, "%.5g", value);
        if (len < 0) {
            len = 0;
            text[0] = '\0';
        }
    }
    if (len > size - 1) len = size - 1;
    std::memcpy(out, text, static_cast<std::size_t>(len));
    out[len] = '\0';
    return len;
}

int write_path_point(int pending_count, int x10, int y10) {
    pending_count = room_for(pending_count);
    put_special(slot_at(pending_count), "\\special{pa ",
                {single(x10 - ORIGIN_X10), single(y10 - ORIGIN_Y10)});
    return count_pending_line(pending_count);
}

void write_shading(char* slot, int density) {
    float shade = static_cast<float>(density * 10) / 100.0f;
    put_special(slot, "\\special{sh ", {static_cast<double>(shade)});
}

void write_path_end(char* slot, int kind) {
    // An unknown kind still empties the slot: its caller counts it, and stale text from an
    // earlier use of the slot must not reach the file.
    const char* text = kind == 1 ? "\\special{fp}%\n"
                       : kind == 0 ? "\\special{ip}%\n"
                       : kind == 3 ? "\\special{da 0.05}%\n"
                                   : "";
    put_text(slot, text);
}

void write_center(char* slot, int x, int y) {
    char xs[NUMBER_SIZE], ys[NUMBER_SIZE];
    format_number(xs, NUMBER_SIZE, single((x - 38) * 10));
    format_number(ys, NUMBER_SIZE, single((y - 53) * 10));
    std::snprintf(slot, PENDING_LINE_SIZE, "%% Center{%s,%s}\n", xs, ys);
}

int write_arc(char* slot, int cx, int cy, int rx, int ry, double angle1, double angle2, int kind,
              int pending_count) {
    if (pending_count < 0 || pending_count >= PENDING_SLOTS) {
        // The caller's slot lies outside the buffer: write into the first free one instead.
        pending_count = room_for(pending_count);
        slot = slot_at(pending_count);
    }
    int rx10 = rx * 10, ry10 = ry * 10;
    if (rx == -99 && ry == -99) rx10 = ry10 = 14;  // the dot
    put_special(slot, kind == 1 ? "\\special{ar  " : "\\special{ia  ",
                {single((cx - 38) * 10), single((cy - 53) * 10), single(rx10), single(ry10), angle1,
                 angle2});
    return count_pending_line(pending_count);
}

int write_line(int pending_count, int x1, int y1, int x2, int y2, int style) {
    pending_count = write_path_point(pending_count, x1 * 10, y1 * 10);
    pending_count = write_path_point(pending_count, x2 * 10, y2 * 10);
    return write_fixed(pending_count, style_end(style));
}

int write_box(int density, int pending_count, int x1, int y1, int x2, int y2, int style,
              int border) {
    auto corners = [&](int count) {
        count = write_path_point(count, x1 * 10, y1 * 10);
        count = write_path_point(count, x2 * 10, y1 * 10);
        count = write_path_point(count, x2 * 10, y2 * 10);
        count = write_path_point(count, x1 * 10, y2 * 10);
        return write_path_point(count, x1 * 10, y1 * 10);
    };
    auto shading = [&](int count, int d) {
        count = room_for(count);
        write_shading(slot_at(count), d);
        return count_pending_line(count);
    };
    if (density != 99) {
        pending_count = write_fixed(pending_count, "%BOX1\n");
        pending_count = shading(pending_count, 0);
        pending_count = corners(pending_count);
        pending_count = write_fixed(pending_count, "\\special{ip}%\n");
    }
    if (density == 11) density = 0;  // an erase is a white box without outline
    pending_count = write_fixed(pending_count, "%BOX2\n");
    if (density != 99) pending_count = shading(pending_count, density);
    pending_count = corners(pending_count);
    pending_count = write_fixed(pending_count, border == 0 ? "\\special{ip}%\n" : style_end(style));
    if (density == 0) {
        pending_count = room_for(pending_count);
        write_center(slot_at(pending_count), static_cast<i16>(x1 + x2) / 2,
                     static_cast<i16>(y1 + y2) / 2);
        pending_count = count_pending_line(pending_count);
    }
    return pending_count;
}

int write_arrow(int pending_count, int x1, int y1, int x2, int y2, int style) {
    int dx = x2 - x1;
    int dy = y1 - y2;  // upward positive
    if (dx == 0 && dy == 0) return pending_count;
    double theta;
    if (dy == 0)
        theta = dx > 0 ? 0.0 : 3.141592;
    else if (dx == 0)
        theta = dy > 0 ? 1.570796 : 4.712388;
    else if (dx < 0)
        theta = std::atan(static_cast<double>(dy) / dx) + 3.141592;
    else
        theta = std::atan(static_cast<double>(dy) / dx);

    // Slots filled between the counted points are counted without the flush test; the
    // caller has made room for the whole arrow beforehand.
    auto uncounted = [](int count, const char* text) {
        count = room_for(count);
        put_text(slot_at(count), text);
        return count + 1;
    };
    pending_count = write_path_point(pending_count, x1 * 10, y1 * 10);
    pending_count = write_path_point(pending_count, x2 * 10, y2 * 10);
    pending_count = uncounted(pending_count, style_end(style));
    pending_count = uncounted(pending_count, "\\special{sh 1}%\n");
    pending_count = write_path_point(pending_count, x2 * 10, y2 * 10);
    for (double wing : {2.8274328, 3.4557512}) {
        int wx = static_cast<int>(x2 * 10 + 60 * std::cos(theta + wing));
        int wy = static_cast<int>(y2 * 10 - 60 * std::sin(theta + wing));
        pending_count = write_path_point(pending_count, wx, wy);
    }
    pending_count = write_path_point(pending_count, x2 * 10, y2 * 10);
    return uncounted(pending_count, "\\special{fp}%\n");
}

int choose_pen_size(short& pen_size, int pending_count) {
    int choice = choose_item(24, 19, "普通", "太線", "細線", "", "", 10);
    const char* line = choice == 1   ? "\\special{pn 10}%\n"
                       : choice == 2 ? "\\special{pn 20}%\n"
                       : choice == 3 ? "\\special{pn 3}%\n"
                                     : nullptr;
    if (!line) return pending_count;
    pen_size = static_cast<short>(choice);
    return write_fixed(pending_count, line);
}
