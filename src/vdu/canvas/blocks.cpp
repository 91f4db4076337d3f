// Block copy and move through a scratch bitmap, so that source and destination may overlap.
#include <algorithm>
#include <cstring>
#include <vector>

#include "vdu/canvas/raster.h"

namespace zorb {

namespace {
// Holds the source's existing pixels, w per row, so the destination is written from a copy and an
// overlapping source cannot be read after it has been overwritten.
std::vector<Rgb> g_scratch;

int cut(int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// An empty side yields the other, so an empty change does not stretch the union to the origin.
Rect unite(const Rect &a, const Rect &b) {
    if (a.left >= a.right || a.top >= a.bottom) return b;
    if (b.left >= b.right || b.top >= b.bottom) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}
} // namespace

Rect copy_block(ShadowScreen &s, const Box &src, Point dest, bool move, Rgb vacated) {
    // The part of the source that exists: the image's pixels in it.
    int64_t l = std::max<int64_t>(src.left, 0), t = std::max<int64_t>(src.top, 0);
    int64_t r = std::min<int64_t>(src.right, ShadowScreen::kWidth);
    int64_t b = std::min<int64_t>(src.bottom, ShadowScreen::kHeight);
    int w = int(std::max<int64_t>(r - l, 0)), h = int(std::max<int64_t>(b - t, 0));
    // The copy is taken before a move fills the source, so the fill cannot reach the moved pixels.
    g_scratch.resize(size_t(w) * h);
    for (int y = 0; y < h; y++)
        std::memcpy(&g_scratch[size_t(y) * w], s.at(int(l), int(t) + y), size_t(w) * sizeof(Rgb));

    Rect changed{0, 0, 0, 0};
    if (move) {
        Rect source{cut(src.left), cut(src.top), cut(src.right), cut(src.bottom)};
        s.fill_rect(source, vacated);
        changed = s.visible(source);
    }
    if (w == 0 || h == 0) return changed;
    // Source pixels cut away keep their offset: src.left = -5, l = 0, dest.x = 100 gives dl = 105.
    int64_t dl = dest.x + (l - src.left), dt = dest.y + (t - src.top);
    Rect to = s.visible(Rect{cut(dl), cut(dt), cut(dl + w), cut(dt + h)});
    for (int y = to.top; y < to.bottom; y++) {
        // Since to lies inside [dl, dl + w) x [dt, dt + h), both scratch indices stay in range.
        const Rgb *from = &g_scratch[size_t(y - dt) * w + size_t(to.left - dl)];
        if (to.right > to.left)
            std::memcpy(s.at(to.left, y), from, size_t(to.right - to.left) * sizeof(Rgb));
    }
    return unite(changed, to);
}

} // namespace zorb
