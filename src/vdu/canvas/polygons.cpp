// Convex polygon fill by scanlines: each row within the clip meets the edges at two points; the
// pixels from the left crossing (rounded up) to the right one (rounded up, excluded) are filled.
// An edge covers the rows from its upper end to its lower end, the lower end excluded, so a
// vertex row is counted once and the bottom row is left out.
#include <algorithm>

#include "vdu/canvas/raster.h"

namespace zorb {

namespace {
// ceil(a / b) for b > 0.
int64_t ceil_div(__int128 a, int64_t b) {
    __int128 q = a / b;
    if (a % b > 0) q++;
    return int64_t(q);
}
} // namespace

Rect fill_polygon(ShadowScreen &s, const Point *pts, int n, Ink ink) {
    Rect clip = s.visible(ShadowScreen::kBounds);
    int64_t top = pts[0].y, bottom = pts[0].y;
    for (int i = 1; i < n; i++) {
        top = std::min<int64_t>(top, pts[i].y);
        bottom = std::max<int64_t>(bottom, pts[i].y);
    }
    int y0 = int(std::max<int64_t>(top, clip.top)),
        y1 = int(std::min<int64_t>(bottom, clip.bottom));
    Rect changed{clip.right, clip.bottom, clip.left, clip.top};
    for (int y = y0; y < y1; y++) {
        int64_t lo = INT64_MAX, hi = INT64_MIN;
        for (int i = 0; i < n; i++) {
            Point p = pts[i], q = pts[(i + 1) % n];
            if (p.y == q.y || y < std::min(p.y, q.y) || y >= std::max(p.y, q.y)) continue;
            int64_t dy = int64_t(q.y) - p.y, dx = int64_t(q.x) - p.x;
            if (dy < 0) {
                dy = -dy;
                dx = -dx;
            }
            int64_t x = p.x + ceil_div(__int128(int64_t(y) - p.y) * dx, dy);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        int left = int(std::max<int64_t>(lo, clip.left)),
            right = int(std::min<int64_t>(hi, clip.right));
        if (left >= right) continue;
        mix_span(s.at(left, y), right - left, ink.colour, ink.rop);
        changed = Rect{std::min(changed.left, left), std::min(changed.top, y),
                       std::max(changed.right, right), std::max(changed.bottom, y + 1)};
    }
    return changed;
}

} // namespace zorb
