#pragma once
// One-bit images of the screen size and the comparisons between a screen plane and a print.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace ink {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 400;

struct Image {
    std::vector<std::uint8_t> on = std::vector<std::uint8_t>(WIDTH * HEIGHT, 0);
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT && on[y * WIDTH + x];
    }
    void set(int x, int y, bool v = true) {
        if (x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT) on[y * WIDTH + x] = v;
    }
    long count() const { return std::count(on.begin(), on.end(), std::uint8_t{1}); }
};

// Every pixel at most r columns and r rows away from a set one.
inline Image dilate(const Image& in, int r) {
    Image out;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            if (!in.at(x, y)) continue;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    out.set(x + dx, y + dy);
        }
    return out;
}

inline Image invert(const Image& in) {
    Image out;
    for (std::size_t i = 0; i < in.on.size(); ++i) out.on[i] = !in.on[i];
    return out;
}

// Closing: fills gaps narrower than about 2r (dashes, tile holes) without growing the outline.
inline Image close(const Image& in, int r) { return invert(dilate(invert(dilate(in, r)), r)); }

inline Image without_discs(Image in, const std::vector<std::array<int, 3>>& discs) {
    for (const auto& [cx, cy, r] : discs)
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) in.set(x, y, false);
    return in;
}

// The share of a's set pixels that lie within r px of one of b's; 0 when a is empty, so that
// a shape missing on one side never passes.
inline double share_near(const Image& a, const Image& b, int r = 1) {
    long total = a.count();
    if (total == 0) return 0;
    Image near = dilate(b, r);
    long hit = 0;
    for (std::size_t i = 0; i < a.on.size(); ++i) hit += a.on[i] && near.on[i];
    return static_cast<double>(hit) / static_cast<double>(total);
}

inline Image both(const Image& a, const Image& b) {
    Image out;
    for (std::size_t i = 0; i < a.on.size(); ++i) out.on[i] = a.on[i] && b.on[i];
    return out;
}

// Pixels within 1 px of both a region and its outside: a band 3 px wide along its border.
inline Image border_band(const Image& region) { return both(dilate(region, 1), dilate(invert(region), 1)); }

struct Box {
    int left = WIDTH, top = HEIGHT, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

inline Box bounds(const Image& in) {
    Box box;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            if (in.at(x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

}  // namespace ink
