// Flood fills by runs: take the run of open pixels through a seed, then seed each run of open
// pixels in the rows above and below it. A fill over a colour with a plain pen of another colour
// paints as it goes (a painted pixel is no longer open); every other fill first marks its area,
// then paints it, so the mix and the pen colour cannot change what belongs to the area.
#include <algorithm>
#include <vector>

#include "vdu/canvas/raster.h"

namespace zorb {

namespace {

std::vector<Point> g_seeds;

// Pixels taken by the current marking fill hold its generation: no clearing between fills.
std::vector<uint16_t> g_marks;
uint16_t g_generation = 0;

struct Run {
    int y, left, right;
};
std::vector<Run> g_runs;

template <typename Probe> Rect fill_runs(const Rect &clip, Point seed, Probe &probe) {
    Rect changed{clip.right, clip.bottom, clip.left, clip.top};
    g_seeds.clear();
    g_seeds.push_back(seed);
    while (!g_seeds.empty()) {
        Point c = g_seeds.back();
        g_seeds.pop_back();
        if (!probe.open(c.x, c.y)) continue;
        int l = c.x, r = c.x + 1;
        while (l > clip.left && probe.open(l - 1, c.y))
            l--;
        while (r < clip.right && probe.open(r, c.y))
            r++;
        probe.take(c.y, l, r);
        changed = Rect{std::min(changed.left, l), std::min(changed.top, c.y),
                       std::max(changed.right, r), std::max(changed.bottom, c.y + 1)};
        for (int y : {c.y - 1, c.y + 1}) {
            if (y < clip.top || y >= clip.bottom) continue;
            for (int x = l; x < r; x++) {
                if (!probe.open(x, y)) continue;
                g_seeds.push_back(Point{x, y});
                while (x + 1 < r && probe.open(x + 1, y))
                    x++;
            }
        }
    }
    return changed;
}

// Over `colour`, painting in another colour with a plain pen.
struct PaintingProbe {
    ShadowScreen &s;
    Rgb colour, pen;
    bool open(int x, int y) { return *s.at(x, y) == colour; }
    void take(int y, int l, int r) { std::fill(s.at(l, y), s.at(r, y), pen); }
};

// Any fill: marks the runs it takes.
struct MarkingProbe {
    ShadowScreen &s;
    Rgb colour;
    bool over;
    bool open(int x, int y) {
        size_t i = size_t(y) * ShadowScreen::kWidth + x;
        return g_marks[i] != g_generation && ((*s.at(x, y) == colour) == over);
    }
    void take(int y, int l, int r) {
        uint16_t *row = g_marks.data() + size_t(y) * ShadowScreen::kWidth;
        std::fill(row + l, row + r, g_generation);
        g_runs.push_back(Run{y, l, r});
    }
};

void next_generation() {
    if (g_marks.empty()) g_marks.assign(size_t(ShadowScreen::kWidth) * ShadowScreen::kHeight, 0);
    if (++g_generation == 0) {
        std::fill(g_marks.begin(), g_marks.end(), 0);
        g_generation = 1;
    }
}

} // namespace

Rect flood_fill(ShadowScreen &s, Point seed, Rgb colour, Flood kind, Ink ink) {
    Rect clip = s.visible(ShadowScreen::kBounds);
    if (seed.x < clip.left || seed.x >= clip.right || seed.y < clip.top || seed.y >= clip.bottom)
        return Rect{0, 0, 0, 0};
    if (kind == Flood::Over && ink.rop == kRopCopy && ink.colour != colour) {
        PaintingProbe probe{s, colour, ink.colour};
        return fill_runs(clip, seed, probe);
    }
    next_generation();
    g_runs.clear();
    MarkingProbe probe{s, colour, kind == Flood::Over};
    Rect changed = fill_runs(clip, seed, probe);
    for (const Run &run : g_runs)
        mix_span(s.at(run.left, run.y), run.right - run.left, ink.colour, ink.rop);
    return changed;
}

} // namespace zorb
