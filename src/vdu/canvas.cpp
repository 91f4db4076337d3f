// The ShadowScreen's primitives. Every one cuts its area to the image and the clip first, so no
// position, however wild, draws outside the pixel buffer.
#include "vdu/canvas.h"

#include <algorithm>
#include <cstring>

namespace zorb {

// Combines one pixel under the raster operation; for any other operation the pixel stays as it is.
Rgb mix(Rgb dst, Rgb pen, uint8_t rop) {
    switch (rop) {
    case kRopCopy: return pen;
    case kRopMerge: return dst | pen;
    case kRopMask: return dst & pen;
    case kRopXor: return dst ^ pen;
    default: return dst; // no-operation, and any mix we do not draw with
    }
}

// The same combination over n pixels; copy is a plain fill.
void mix_span(Rgb *p, int n, Rgb pen, uint8_t rop) {
    Rgb *end = p + n;
    switch (rop) {
    case kRopCopy: std::fill(p, end, pen); return;
    case kRopMerge:
        for (; p < end; p++)
            *p |= pen;
        return;
    case kRopMask:
        for (; p < end; p++)
            *p &= pen;
        return;
    case kRopXor:
        for (; p < end; p++)
            *p ^= pen;
        return;
    default: return;
    }
}

// The pixel buffer is left unfilled: each band is filled only when make_band first makes it.
ShadowScreen::ShadowScreen() : pixels(new Rgb[size_t(kWidth) * kHeight]) { default_palette(); }

void ShadowScreen::make_band(int band) {
    Rgb *first = pixels.get() + size_t(band) * kBandRows * kWidth;
    std::fill(first, first + size_t(kBandRows) * kWidth, clear_colour_);
    made_[band] = true;
}

// Makes every band that rows top to bottom - 1 overlap, then returns the whole buffer.
Rgb *ShadowScreen::rows(int top, int bottom) {
    for (int band = top / kBandRows; band * kBandRows < bottom; band++)
        if (!made_[band]) make_band(band);
    return pixels.get();
}

const Rgb *ShadowScreen::row(int y) const {
    if (made_[y / kBandRows]) return pixels.get() + size_t(y) * kWidth;
    // Rows of unmade bands are read from one shared band of the clear colour, refilled only when
    // that colour has changed since it was last filled.
    if (!clear_band_ || clear_band_colour_ != clear_colour_) {
        if (!clear_band_) clear_band_.reset(new Rgb[size_t(kBandRows) * kWidth]);
        std::fill(clear_band_.get(), clear_band_.get() + size_t(kBandRows) * kWidth, clear_colour_);
        clear_band_colour_ = clear_colour_;
    }
    return clear_band_.get() + size_t(y % kBandRows) * kWidth;
}

void ShadowScreen::default_palette() {
    for (uint32_t i = 0; i < 16; i++) {
        // Bits 0, 1 and 2 give red, green and blue at 200, and bit 3 ORs in 56: colour 9 is (248,
        // 56, 56) and colour 8 is (56, 56, 56).
        uint32_t bright = (i & 8) ? 56 : 0;
        palette[i] = rgb(((i & 1) ? 200 : 0) | bright, ((i & 2) ? 200 : 0) | bright,
                         ((i & 4) ? 200 : 0) | bright);
    }
}

Rect ShadowScreen::visible(const Rect &r) const {
    // The intersection of the rectangle, the clip and the image; it may be empty, with right <=
    // left.
    return Rect{std::max({r.left, clip.left, 0}), std::max({r.top, clip.top, 0}),
                std::min({r.right, clip.right, kWidth}),
                std::min({r.bottom, clip.bottom, kHeight})};
}

Rect rect_at(int64_t x, int64_t y, int64_t w, int64_t h) {
    // Edges are computed in 64 bits and clamped into int range, so a huge position plus a size
    // cannot overflow.
    auto cut = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return Rect{cut(x), cut(y), cut(x + w), cut(y + h)};
}

// Filling the whole image unmakes every band; a band not made already has its clear colour.
void ShadowScreen::fill_rect(const Rect &r, ColourRef c) {
    Rect v = visible(r);
    if (v.right <= v.left || v.bottom <= v.top) return;
    Rgb colour = resolve(c);
    // Filling the whole image only changes the clear colour and marks all bands unmade.
    if (v.left == 0 && v.top == 0 && v.right == kWidth && v.bottom == kHeight) {
        clear_colour_ = colour;
        std::fill(std::begin(made_), std::end(made_), false);
        return;
    }
    for (int y = v.top; y < v.bottom; y++)
        if (made_[y / kBandRows] || colour != clear_colour_)
            std::fill(at(v.left, y), at(v.right, y), colour);
}

void ShadowScreen::mix_rect(const Rect &r, ColourRef c) {
    Rect v = visible(r);
    if (v.right <= v.left) return;
    Rgb pen = resolve(c);
    for (int y = v.top; y < v.bottom; y++)
        mix_span(at(v.left, y), v.right - v.left, pen, rop);
}

// Colour a from 0 to 255 parts of the way to b, each component rounded.
static Rgb blend(Rgb a, Rgb b, uint32_t part) {
    Rgb out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t ca = (a >> shift) & 255, cb = (b >> shift) & 255;
        // Adding 127 rounds the division: from 0 to 255 with part 128, (255 * 128 + 127) / 255 =
        // 128.
        out |= ((ca * (255 - part) + cb * part + 127) / 255) << shift;
    }
    return out;
}

// Coverage holds one byte per pixel, g.width bytes per row. An opaque copy blends the background
// towards the text colour by coverage; other modes draw the pen only where coverage is 128 or
// more.
Rect ShadowScreen::grey_out(int x, int y, const GreyGlyph &g) {
    Rgb fg = resolve(text_colour), bg = resolve(bk_colour);
    Rect box = rect_at(x, y, g.advance, font->height);
    if (opaque) fill_rect(box, bk_colour);
    int gx = x + g.left, gy = y + g.top;
    Rect glyph = rect_at(gx, gy, g.width, g.height);
    Rect v = visible(glyph);
    for (int py = v.top; py < v.bottom; py++) {
        const uint8_t *a = g.coverage + size_t(py - gy) * g.width + (v.left - gx);
        Rgb *p = at(v.left, py);
        for (int px = v.left; px < v.right; px++, p++, a++) {
            if (*a == 0) continue;
            if (opaque && rop == kRopCopy)
                *p = blend(bg, fg, *a);
            else if (*a >= 128)
                *p = mix(*p, fg, rop);
        }
    }
    // The returned area is the union of the character cell and the glyph, which may stick out of
    // the cell.
    return Rect{std::min(box.left, glyph.left), std::min(box.top, glyph.top),
                std::max(box.right, glyph.right), std::max(box.bottom, glyph.bottom)};
}

Rect ShadowScreen::text_out(int x, int y, uint8_t c) {
    // With no font nothing is drawn and the returned rectangle is empty.
    if (!font) return Rect{x, y, x, y};
    if (font->grey) return grey_out(x, y, font->grey(font->face, c));
    bits_out(x, y, font->glyph(c), font->width, font->height);
    return rect_at(x, y, font->width, font->height);
}

void ShadowScreen::bits_out(int x, int y, const uint32_t *rows, int width, int height) {
    Rect v = visible(rect_at(x, y, width, height));
    if (v.right <= v.left || v.bottom <= v.top) return;
    Rgb fg = resolve(text_colour), bg = resolve(bk_colour);
    for (int py = v.top; py < v.bottom; py++) {
        // Each row is a 32-bit word with its leftmost pixel in the top bit; shifting by v.left - x
        // drops columns clipped on the left.
        uint32_t bits = rows[py - y] << (v.left - x);
        Rgb *p = at(v.left, py);
        if (rop == kRopCopy && opaque) { // the common case, kept free of per-pixel choices
            for (int px = v.left; px < v.right; px++, bits <<= 1)
                *p++ = (bits >> 31) ? fg : bg;
            continue;
        }
        for (int px = v.left; px < v.right; px++, p++, bits <<= 1) {
            if (bits & 0x80000000u)
                *p = mix(*p, fg, rop);
            else if (opaque)
                *p = bg;
        }
    }
}

void ShadowScreen::scroll(const Rect &r, int dx, int dy, ColourRef fill) {
    Rect v = visible(r);
    int w = v.right - v.left, h = v.bottom - v.top;
    if (w <= 0 || h <= 0) return;
    // Shifts are clamped to the visible size: with h = 10 and dy = 3, rows = 7, and the bottom row
    // is copied first, from top + 6 to top + 9.
    dx = std::clamp(dx, -w, w);
    dy = std::clamp(dy, -h, h);
    int rows = h - std::abs(dy), cols = w - std::abs(dx);
    int src_x = v.left + std::max(0, -dx), dst_x = v.left + std::max(0, dx);
    // Copy rows in the order that never reads a row already overwritten; between two bands not
    // made, both of the clear colour, there is nothing to copy.
    for (int i = 0; i < rows; i++) {
        int k = dy > 0 ? rows - 1 - i : i;
        int src_y = v.top + std::max(0, -dy) + k, dst_y = v.top + std::max(0, dy) + k;
        if (!made_[src_y / kBandRows] && !made_[dst_y / kBandRows]) continue;
        Rgb *to = at(dst_x, dst_y);
        // row() gives the clear colour for a source in an unmade band.
        std::memmove(to, row(src_y) + src_x, size_t(cols) * sizeof(Rgb));
    }
    // The strips that the shift uncovered are filled with the fill colour.
    if (dy > 0) fill_rect({v.left, v.top, v.right, v.top + dy}, fill);
    if (dy < 0) fill_rect({v.left, v.bottom + dy, v.right, v.bottom}, fill);
    if (dx > 0) fill_rect({v.left, v.top, v.left + dx, v.bottom}, fill);
    if (dx < 0) fill_rect({v.right + dx, v.top, v.right, v.bottom}, fill);
}

void ShadowScreen::invert_rect(const Rect &r) {
    Rect v = visible(r);
    for (int y = v.top; y < v.bottom; y++)
        for (Rgb *p = at(v.left, y), *end = at(v.right, y); p < end; p++)
            *p ^= 0xFFFFFF;
}

void ShadowScreen::set_pixel(int x, int y, ColourRef c) {
    // Passing a one-pixel rectangle through visible applies both the clip and the image edges.
    Rect v = visible(rect_at(x, y, 1, 1));
    if (v.right <= v.left || v.bottom <= v.top) return;
    Rgb *p = at(x, y);
    *p = mix(*p, resolve(c), rop);
}

Rgb ShadowScreen::pixel(int x, int y) const {
    // Positions outside the image read as 0, and unmade bands read as the clear colour.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
    return made_[y / kBandRows] ? pixels[size_t(y) * kWidth + x] : clear_colour_;
}

ShadowScreen &shadow_screen() {
    // The one screen is built on the first call.
    static ShadowScreen screen;
    return screen;
}

} // namespace zorb
