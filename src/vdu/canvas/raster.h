// The canvas's shape primitives: lines with pen styles, convex polygon fills, ellipses with their
// arcs, chords and pies, flood fills and block transfers. Each cuts its work to the image and the
// clip before it touches a pixel, so no coordinate, however wild, writes outside the image or
// loops longer than the clip is wide; each returns the rectangle it may have changed (clipped).
#pragma once
#include <cstdint>

#include "vdu/canvas.h"

namespace zorb {

// What a primitive draws with: an RGB colour and the pen mix applied to each pixel.
struct Ink {
    Rgb colour;
    uint8_t rop;
};

// Calls f(put), where put(p) mixes pixel *p with pen: one instance of f per mix, so a per-pixel
// loop carries no switch.
template <typename F> void with_mix(uint8_t rop, Rgb pen, F f) {
    switch (rop) {
    case kRopCopy: f([pen](Rgb *p) { *p = pen; }); return;
    case kRopMerge: f([pen](Rgb *p) { *p |= pen; }); return;
    case kRopMask: f([pen](Rgb *p) { *p &= pen; }); return;
    case kRopXor: f([pen](Rgb *p) { *p ^= pen; }); return;
    default: return; // no-operation, and any mix we do not draw with
    }
}

enum class PenStyle : uint8_t { Solid, Dotted, Dashed, DashDot };

// The line from a to b, b itself left out. Step i (0 <= i < n, n the longer of |dx| and |dy|) is
// the pixel i along the major axis and round(i * minor / n) along the minor one (halves rounded
// away from a); a styled pen draws step i when the pattern's position i % period is on.
Rect draw_line(ShadowScreen &s, Point a, Point b, PenStyle style, Ink ink);

// The convex polygon through pts[0..n) (n <= 4), filled with pixel (x, y) sampled at the point
// (x, y): pixels on its left and top edges are in, those on its right and bottom edges out.
Rect fill_polygon(ShadowScreen &s, const Point *pts, int n, Ink ink);

// A box in pixels, right and bottom exclusive; 64-bit, as boxes built from far cursors may be.
struct Box {
    int64_t left, top, right, bottom;
};

// The ellipse inscribed in box: pixel (x, y) is inside when its centre (x + 0.5, y + 0.5) lies in
// the ellipse. The outline is the inside pixels with a 4-neighbour outside.
Rect fill_ellipse(ShadowScreen &s, const Box &box, Ink ink);
Rect draw_ellipse(ShadowScreen &s, const Box &box, Ink ink);

// Parts of that ellipse between the radial through `from` and the radial through `to`, taken
// anticlockwise on the screen (the whole ellipse when both radials point the same way): the
// outline's arc, the chord's segment (the inside pixels on the arc's side of the line joining the
// arc's ends), or the pie's sector.
enum class ArcShape : uint8_t { Arc, Chord, Pie };
Rect draw_arc(ShadowScreen &s, const Box &box, Point from, Point to, ArcShape shape, Ink ink);

// Fills the 4-connected area around seed: of pixels of colour `colour` (over), or of pixels that
// are not `colour` (to a border). Nothing when the seed pixel does not belong to such an area.
enum class Flood : uint8_t { Over, ToBorder };
Rect flood_fill(ShadowScreen &s, Point seed, Rgb colour, Flood kind, Ink ink);

// Copies the pixels of src (cut to the image) so that src's top-left lands on dest, overlap
// allowed; a move first fills src with `vacated` (a plain fill, clipped). Only destination pixels
// inside the clip change.
Rect copy_block(ShadowScreen &s, const Box &src, Point dest, bool move, Rgb vacated);

} // namespace zorb
