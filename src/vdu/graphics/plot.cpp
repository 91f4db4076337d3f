// VDU 25, PLOT k,x;y;: the new point, the plotting colour by k AND 3, the cursors, and the
// operation of group k DIV 8 looked up in the PLOT table.
#include <algorithm>
#include <cmath>

#include "vdu/canvas/raster.h"
#include "vdu/graphics/coordinates.h"

namespace zorb {

namespace {

// One plot: the cursor P and the previous cursor Q before it, the new point N, the ink.
struct Plot {
    ShadowScreen &s;
    uint8_t k;
    uint8_t arg; // the table entry's own parameter
    Point p, q, n;
    Ink ink;
};

using PlotOperation = Rect (*)(const Plot &);

int32_t wrap(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }
int32_t saturate(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// r(A, B) = 2 * floor(sqrt(floor(d / 4))), d the squared distance in pixels.
int64_t radius(Point a, Point b) {
    int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    uint64_t quarter = uint64_t((unsigned __int128)(dx * (__int128)dx + dy * (__int128)dy) / 4);
    uint64_t root = uint64_t(std::sqrt((long double)quarter));
    while (root > 0 && (unsigned __int128)root * root > quarter)
        root--;
    while ((unsigned __int128)(root + 1) * (root + 1) <= quarter)
        root++;
    return 2 * int64_t(root);
}

Box square_around(Point c, int64_t r) { return Box{c.x - r, c.y - r, c.x + r, c.y + r}; }

Rect plot_line(const Plot &c) {
    Rect r = draw_line(c.s, c.p, c.n, PenStyle((c.k >> 4) & 3), c.ink);
    if (c.k & 8) return r;
    // The end point too, as a line from N one pixel diagonally.
    Point after{saturate(int64_t(c.n.x) + 1), saturate(int64_t(c.n.y) + 1)};
    Rect end = draw_line(c.s, c.n, after, PenStyle::Solid, c.ink);
    if (r.right <= r.left || r.bottom <= r.top) return end;
    if (end.right <= end.left || end.bottom <= end.top) return r;
    return Rect{std::min(r.left, end.left), std::min(r.top, end.top), std::max(r.right, end.right),
                std::max(r.bottom, end.bottom)};
}

Rect fill_box(const Plot &c, Point a, Point b) {
    Point corners[4] = {a, Point{b.x, a.y}, b, Point{a.x, b.y}};
    return fill_polygon(c.s, corners, 4, c.ink);
}

Rect plot_point(const Plot &c) {
    return fill_box(c, c.n,
                    Point{saturate(int64_t(c.n.x) + vdu().dot_width),
                          saturate(int64_t(c.n.y) + vdu().dot_height)});
}

Rect plot_triangle(const Plot &c) {
    Point corners[3] = {c.n, c.p, c.q};
    return fill_polygon(c.s, corners, 3, c.ink);
}

Rect plot_rectangle(const Plot &c) { return fill_box(c, c.p, c.n); }

Rect plot_parallelogram(const Plot &c) {
    Point corners[4] = {
        c.q, c.p, c.n,
        Point{wrap(int64_t(c.n.x) - c.p.x + c.q.x), wrap(int64_t(c.n.y) - c.p.y + c.q.y)}};
    return fill_polygon(c.s, corners, 4, c.ink);
}

// A fill's arg: its kind, the colour it is about, and the band it is confined to.
enum FillArg : uint8_t {
    kFillOver = 0,
    kFillBorder = 1,     // up to a border of the colour, else over pixels of it
    kFillForeground = 2, // the graphics foreground colour, else the background colour
    kFillRows = 4,       // only the rows N.y to N.y + dot_height - 1
    kFillRight = 8,      // only the columns from N.x rightwards
};

Rect plot_fill(const Plot &c) {
    const VduVariables &v = vdu();
    Rgb colour = c.s.palette[((c.arg & kFillForeground) ? v.gfx_fg_colour : v.gfx_bg_colour) & 15];
    Rect band = c.s.clip;
    if (c.arg & kFillRows) {
        band.top = std::max(band.top, c.n.y);
        band.bottom = std::min<int64_t>(band.bottom, int64_t(c.n.y) + v.dot_height);
    }
    if (c.arg & kFillRight) band.left = std::max(band.left, c.n.x);
    Rect kept = c.s.clip;
    c.s.clip = band;
    flood_fill(c.s, c.n, colour, (c.arg & kFillBorder) ? Flood::ToBorder : Flood::Over, c.ink);
    c.s.clip = kept;
    return ShadowScreen::kBounds; // a fill marks the whole window
}

Rect plot_circle(const Plot &c) {
    Box box = square_around(c.p, radius(c.p, c.n));
    return c.arg ? fill_ellipse(c.s, box, c.ink) : draw_ellipse(c.s, box, c.ink);
}

Rect plot_arc(const Plot &c) {
    return draw_arc(c.s, square_around(c.q, radius(c.q, c.p)), c.p, c.n, ArcShape(c.arg), c.ink);
}

Rect plot_ellipse(const Plot &c) {
    int64_t x0 = 2 * int64_t(c.q.x) - c.p.x, y0 = 2 * int64_t(c.q.y) - c.n.y;
    Box box{std::min<int64_t>(x0, c.p.x), std::min<int64_t>(y0, c.n.y),
            std::max<int64_t>(x0, c.p.x), std::max<int64_t>(y0, c.n.y)};
    return c.arg ? fill_ellipse(c.s, box, c.ink) : draw_ellipse(c.s, box, c.ink);
}

// The block spanned by Q and P, both corners in, to the block whose bottom-left pixel is N. A
// plain copy whatever the colour action.
Rect plot_block(const Plot &c) {
    Box src{std::min(c.q.x, c.p.x), std::min(c.q.y, c.p.y), int64_t(std::max(c.q.x, c.p.x)) + 1,
            int64_t(std::max(c.q.y, c.p.y)) + 1};
    Point dest{c.n.x, saturate(int64_t(c.n.y) - (src.bottom - src.top) + 1)};
    return copy_block(c.s, src, dest, (c.k & 2) == 0, c.s.palette[vdu().gfx_bg_colour & 15]);
}

Rect plot_nothing(const Plot &) { return Rect{0, 0, 0, 0}; }

struct PlotGroup {
    PlotOperation run;
    uint8_t arg;
};

// The PLOT table: one entry per group of eight codes.
constexpr PlotGroup kPlotGroups[32] = {
    {plot_line, 0},                                         // 0-7 solid
    {plot_line, 0},                                         // 8-15 solid, no end point
    {plot_line, 0},                                         // 16-23 dotted
    {plot_line, 0},                                         // 24-31
    {plot_line, 0},                                         // 32-39 dashed
    {plot_line, 0},                                         // 40-47
    {plot_line, 0},                                         // 48-55 dash-dot
    {plot_line, 0},                                         // 56-63
    {plot_point, 0},                                        // 64-71
    {plot_fill, kFillOver | kFillRows},                     // 72-79
    {plot_triangle, 0},                                     // 80-87
    {plot_fill, kFillBorder | kFillRows | kFillRight},      // 88-95
    {plot_rectangle, 0},                                    // 96-103
    {plot_fill, kFillBorder | kFillForeground | kFillRows}, // 104-111
    {plot_parallelogram, 0},                                // 112-119
    {plot_fill, kFillForeground | kFillRows | kFillRight},  // 120-127
    {plot_fill, kFillOver},                                 // 128-135
    {plot_fill, kFillBorder | kFillForeground},             // 136-143
    {plot_circle, 0},                                       // 144-151 outline
    {plot_circle, 1},                                       // 152-159 filled
    {plot_arc, uint8_t(ArcShape::Arc)},                     // 160-167
    {plot_arc, uint8_t(ArcShape::Chord)},                   // 168-175
    {plot_arc, uint8_t(ArcShape::Pie)},                     // 176-183
    {plot_block, 0},                                        // 184-191 move or copy
    {plot_ellipse, 0},                                      // 192-199 outline
    {plot_ellipse, 1},                                      // 200-207 filled
    {plot_nothing, 0},
    {plot_nothing, 0},
    {plot_nothing, 0}, // 208-231
    {plot_nothing, 0},
    {plot_nothing, 0},
    {plot_nothing, 0}, // 232-255
};

// The plotting colour of colour action k AND 3 (the mix with colour 0 that changes nothing for 0).
Ink plot_ink(const ShadowScreen &s, uint8_t action) {
    const VduVariables &v = vdu();
    switch (action) {
    case 1: return Ink{s.palette[v.gfx_fg_colour & 15], v.gfx_fg_rop};
    case 2: return Ink{s.palette[v.colour_mask & 15], kRopXor};
    case 3: return Ink{s.palette[v.gfx_bg_colour & 15], v.gfx_bg_rop};
    default: return Ink{s.palette[0], kRopNop};
    }
}

} // namespace

void vdu_plot(const uint8_t *p) { // 25
    VduVariables &v = vdu();
    if (v.mode == 7) return;
    uint8_t k = p[0];
    int16_t x = param16(p + 1), y = param16(p + 3);
    Point n = (k & 4) ? Point{wrap(pixel_x(x)), wrap(pixel_y(y))}
                      : Point{wrap(int64_t(v.gfx_x) + (x >> 1)), wrap(int64_t(v.gfx_y) - (y >> 1))};
    Point cursor{v.gfx_x, v.gfx_y}, previous{v.prev_gfx_x, v.prev_gfx_y};
    v.prev_gfx_x = cursor.x;
    v.prev_gfx_y = cursor.y;
    v.gfx_x = n.x;
    v.gfx_y = n.y;

    const PlotGroup &group = kPlotGroups[k >> 3];
    if ((k & 3) == 0 && group.run != plot_block) return; // nothing to draw with
    ShadowScreen &s = shadow_screen();
    Rect changed;
    {
        std::lock_guard hold(s.lock);
        s.clip = graphics_viewport();
        changed = group.run(Plot{s, k, group.arg, cursor, previous, n, plot_ink(s, k & 3)});
        s.clip = ShadowScreen::kBounds;
    }
    if (changed.right > changed.left && changed.bottom > changed.top) host_invalidate(changed);
}

} // namespace zorb
