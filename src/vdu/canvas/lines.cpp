// Lines: a Bresenham walk that starts at the first step inside the clip, so a line from far off
// the image costs no more than the clip is long.
#include <algorithm>

#include "vdu/canvas/raster.h"

namespace zorb {

namespace {

// A pen's pattern: bit (i % period) of `on` says whether step i is drawn.
struct Pattern {
    uint32_t on;
    uint32_t period;
};
constexpr Pattern kPatterns[4] = {
    {1, 1},                    // solid
    {0x7, 6},                  // dotted: 3 on, 3 off
    {0x3FFFF, 24},             // dashed: 18 on, 6 off
    {0x1FF | (0x7 << 15), 24}, // dash-dot: 9 on, 6 off, 3 on, 6 off
};

// The step range [*first, *last) whose major coordinate a + i * dir lies in [lo, hi).
void steps_inside(int64_t a, int dir, int64_t lo, int64_t hi, int64_t n, int64_t *first,
                  int64_t *last) {
    int64_t from = dir > 0 ? lo - a : a - (hi - 1), to = dir > 0 ? hi - a : a - lo + 1;
    *first = std::max<int64_t>(from, 0);
    *last = std::min<int64_t>(to, n);
}

} // namespace

Rect draw_line(ShadowScreen &s, Point a, Point b, PenStyle style, Ink ink) {
    Rect clip = s.visible(ShadowScreen::kBounds);
    int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    bool x_major = std::abs(dx) >= std::abs(dy);
    int64_t n = x_major ? std::abs(dx) : std::abs(dy), m = x_major ? std::abs(dy) : std::abs(dx);
    int major_dir = (x_major ? dx : dy) < 0 ? -1 : 1, minor_dir = (x_major ? dy : dx) < 0 ? -1 : 1;
    int64_t major0 = x_major ? a.x : a.y, minor0 = x_major ? a.y : a.x;
    int64_t first, last;
    if (x_major)
        steps_inside(major0, major_dir, clip.left, clip.right, n, &first, &last);
    else
        steps_inside(major0, major_dir, clip.top, clip.bottom, n, &first, &last);
    if (first >= last) return Rect{0, 0, 0, 0};

    // The minor offset of step i is floor((2 i m + n) / 2n): start at `first` exactly, then step
    // an index into the image along both axes, tracking the minor coordinate only to test it
    // against the clip and the pen pattern as a running phase.
    __int128 start = __int128(2) * first * m + n;
    const int64_t q_first = int64_t(start / (2 * n));
    const int64_t r_first = int64_t(start % (2 * n));
    const Pattern pattern = kPatterns[int(style)];
    const int64_t minor_lo = x_major ? clip.top : clip.left,
                  minor_hi = x_major ? clip.bottom : clip.right;
    const int64_t width = ShadowScreen::kWidth;
    const int64_t major_step = x_major ? major_dir : major_dir * width,
                  minor_step = x_major ? minor_dir * width : minor_dir;
    const int64_t major_first = major0 + first * major_dir,
                  minor_first = minor0 + q_first * minor_dir;
    // The changed area: the box of the first and last steps, cut to the clip.
    int64_t q_last = int64_t((__int128(2) * (last - 1) * m + n) / (2 * n));
    int64_t majors[2] = {major0 + first * major_dir, major0 + (last - 1) * major_dir};
    int64_t minors[2] = {minor0 + minor_dir * q_first, minor0 + minor_dir * q_last};
    int64_t xs[2], ys[2];
    for (int e = 0; e < 2; e++) {
        xs[e] = x_major ? majors[e] : minors[e];
        ys[e] = x_major ? minors[e] : majors[e];
    }
    const Rect changed{int(std::clamp<int64_t>(std::min(xs[0], xs[1]), clip.left, clip.right)),
                       int(std::clamp<int64_t>(std::min(ys[0], ys[1]), clip.top, clip.bottom)),
                       int(std::clamp<int64_t>(std::max(xs[0], xs[1]) + 1, clip.left, clip.right)),
                       int(std::clamp<int64_t>(std::max(ys[0], ys[1]) + 1, clip.top, clip.bottom))};
    Rgb *const image = s.rows(changed.top, changed.bottom);
    with_mix(ink.rop, ink.colour, [&](auto put) {
        int64_t minor = minor_first, r = r_first;
        int64_t index = x_major ? minor * width + major_first : major_first * width + minor;
        uint32_t phase = uint32_t(first % pattern.period);
        for (int64_t i = first; i < last; i++) {
            if (minor >= minor_lo && minor < minor_hi && (pattern.on >> phase) & 1)
                put(image + index);
            index += major_step;
            if (++phase == pattern.period) phase = 0;
            r += 2 * m;
            if (r >= 2 * n) {
                r -= 2 * n;
                minor += minor_dir;
                index += minor_step;
            }
        }
    });
    return changed;
}

} // namespace zorb
