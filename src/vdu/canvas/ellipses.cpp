// Ellipses and their parts, row by row. Positions are measured from the box's centre in half
// pixels, where a pixel's centre has odd coordinates: pixel (x, y) is inside when
// u^2 H^2 + v^2 W^2 <= W^2 H^2 with u = 2x + 1 - (left + right), v = 2y + 1 - (top + bottom).
#include <algorithm>
#include <cmath>

#include "vdu/canvas/raster.h"

namespace zorb {

namespace {

// An interval of pixels, both ends included; empty when l > r.
struct Span {
    int64_t l = 1, r = 0;
    bool empty() const { return l > r; }
};

// The inside pixels of row y.
Span ellipse_row(const Box &b, int64_t y) {
    int64_t w = b.right - b.left, h = b.bottom - b.top, v = 2 * y + 1 - (b.top + b.bottom);
    if (w <= 0 || h <= 0 || std::abs(v) > h) return {};
    // The largest u with u^2 h^2 <= w^2 (h^2 - v^2): by floating point, then exactly, in 64 bits
    // for boxes up to 2^15 a side and in 128 bits beyond.
    int64_t av = std::abs(v), u;
    if (w < (int64_t(1) << 15) && h < (int64_t(1) << 15)) {
        const int64_t limit = w * w * ((h - av) * (h + av)), hh = h * h;
        u = int64_t(double(w) * std::sqrt(double((h - av) * (h + av))) / double(h));
        while ((u + 1) * (u + 1) * hh <= limit)
            u++;
        while (u >= 0 && u * u * hh > limit)
            u--;
    } else {
        long double rest = (long double)(h - av) * (long double)(h + av);
        u = int64_t(std::floor((long double)w * std::sqrt(rest) / (long double)h));
        if (w < (int64_t(1) << 31) && h < (int64_t(1) << 31)) {
            __int128 limit = __int128(w) * w * (__int128(h) * h - __int128(v) * v);
            auto fits = [&](int64_t t) { return __int128(t) * t * h * h <= limit; };
            while (fits(u + 1))
                u++;
            while (u >= 0 && !fits(u))
                u--;
        }
    }
    // u has the parity of left + right + 1.
    if (((u ^ (b.left + b.right + 1)) & 1) != 0) u--;
    if (u < 0) return {};
    int64_t sum = b.left + b.right - 1;
    return Span{(sum - u) / 2, (sum + u) / 2};
}

// Calls draw(y, x0, x1) (x1 exclusive, cut to the clip) for each run of the ellipse's inside
// pixels, or of its outline's pixels, in the rows of the clip.
template <typename Draw> Rect each_run(ShadowScreen &s, const Box &b, bool outline, Draw draw) {
    Rect clip = s.visible(ShadowScreen::kBounds);
    int64_t y0 = std::max<int64_t>(b.top, clip.top), y1 = std::min<int64_t>(b.bottom, clip.bottom);
    Rect changed{clip.right, clip.bottom, clip.left, clip.top};
    auto run = [&](int64_t y, int64_t l, int64_t r) { // [l, r] inclusive
        l = std::max<int64_t>(l, clip.left);
        r = std::min<int64_t>(r, clip.right - 1);
        if (l > r) return;
        draw(int(y), int(l), int(r + 1));
        changed = Rect{std::min(changed.left, int(l)), std::min(changed.top, int(y)),
                       std::max(changed.right, int(r + 1)), std::max(changed.bottom, int(y + 1))};
    };
    for (int64_t y = y0; y < y1; y++) {
        Span row = ellipse_row(b, y);
        if (row.empty()) continue;
        if (!outline) {
            run(y, row.l, row.r);
            continue;
        }
        // Outline: the row's pixels outside the run that both neighbouring rows also cover.
        Span up = ellipse_row(b, y - 1), down = ellipse_row(b, y + 1);
        int64_t in_l =
            std::max({row.l + 1, up.empty() ? INT64_MAX : up.l, down.empty() ? INT64_MAX : down.l});
        int64_t in_r =
            std::min({row.r - 1, up.empty() ? INT64_MIN : up.r, down.empty() ? INT64_MIN : down.r});
        if (in_l > in_r) {
            run(y, row.l, row.r);
        } else {
            run(y, row.l, in_l - 1);
            run(y, in_r + 1, row.r);
        }
    }
    return changed;
}

// 128-bit cross product of two vectors: positive when v lies anticlockwise of u on the screen
// (y downwards).
__int128 ccw(int64_t ux, int64_t uy, int64_t vx, int64_t vy) {
    return __int128(uy) * vx - __int128(ux) * vy;
}

// The directions from the centre, in half pixels, that an arc from radial a anticlockwise to
// radial b covers.
struct Sweep {
    int64_t ax, ay, bx, by;
    bool whole;
    Sweep(int64_t ax_, int64_t ay_, int64_t bx_, int64_t by_) : ax(ax_), ay(ay_), bx(bx_), by(by_) {
        if (ax == 0 && ay == 0) ax = 1; // a radial of no length points right
        if (bx == 0 && by == 0) bx = 1;
        whole = ccw(ax, ay, bx, by) == 0 && __int128(ax) * bx + __int128(ay) * by > 0;
    }
    bool covers(int64_t dx, int64_t dy) const {
        if (whole) return true;
        if (ccw(ax, ay, bx, by) > 0) return ccw(ax, ay, dx, dy) >= 0 && ccw(dx, dy, bx, by) >= 0;
        return !(ccw(bx, by, dx, dy) > 0 && ccw(dx, dy, ax, ay) > 0);
    }
};

} // namespace

Rect fill_ellipse(ShadowScreen &s, const Box &box, Ink ink) {
    return each_run(s, box, false, [&](int y, int x0, int x1) {
        mix_span(s.at(x0, y), x1 - x0, ink.colour, ink.rop);
    });
}

Rect draw_ellipse(ShadowScreen &s, const Box &box, Ink ink) {
    return each_run(s, box, true, [&](int y, int x0, int x1) {
        mix_span(s.at(x0, y), x1 - x0, ink.colour, ink.rop);
    });
}

Rect draw_arc(ShadowScreen &s, const Box &box, Point from, Point to, ArcShape shape, Ink ink) {
    int64_t cx = box.left + box.right, cy = box.top + box.bottom; // the centre, doubled
    Sweep sweep(2 * int64_t(from.x) - cx, 2 * int64_t(from.y) - cy, 2 * int64_t(to.x) - cx,
                2 * int64_t(to.y) - cy);
    // The chord's ends, where the radials meet the ellipse.
    long double w = box.right - box.left, h = box.bottom - box.top;
    auto on_ellipse = [&](int64_t x, int64_t y, long double *ex, long double *ey) {
        long double t = 1 / std::sqrt((long double)x * x / (w * w) + (long double)y * y / (h * h));
        *ex = x * t;
        *ey = y * t;
    };
    long double e1x, e1y, e2x, e2y;
    on_ellipse(sweep.ax, sweep.ay, &e1x, &e1y);
    on_ellipse(sweep.bx, sweep.by, &e2x, &e2y);
    auto inside = [&](int64_t dx, int64_t dy) {
        if (shape != ArcShape::Chord) return sweep.covers(dx, dy);
        // The segment: where the chord from the first end to the second turns clockwise on the
        // screen, or lies on it.
        return sweep.whole || (e1y - dy) * (e2x - e1x) - (e1x - dx) * (e2y - e1y) <= 0;
    };
    return each_run(s, box, shape == ArcShape::Arc, [&](int y, int x0, int x1) {
        int64_t dy = 2 * int64_t(y) + 1 - cy;
        for (int x = x0; x < x1; x++)
            if (inside(2 * int64_t(x) + 1 - cx, dy)) {
                Rgb *p = s.at(x, y);
                *p = mix(*p, ink.colour, ink.rop);
            }
    });
}

} // namespace zorb
