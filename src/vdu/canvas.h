// The ShadowScreen: a 1600 x 1200 software canvas of 32-bit RGB pixels with the drawing state of
// a memory device context (colours, background mode, mix, clip, font, palette) and its primitives.
// It knows nothing of BASIC. Every use, drawing or reading, holds `lock`: the screen critical
// section shared by the interpreter and the window host. Its 7.3 MiB are made a band of rows at a
// time, when something first draws there: until then a band is all the colour the whole image was
// last filled with, and costs no memory.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>

#include "host/host.h"

namespace zorb {

// A pixel: 0x00RRGGBB.
using Rgb = uint32_t;
constexpr Rgb rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

// A colour as the device context holds it: an RGB value, or a palette entry looked up only when
// drawing, so that a palette change affects later drawing and never what is already drawn.
using ColourRef = uint32_t;
inline constexpr ColourRef kPaletteRef = 0x01000000;
constexpr ColourRef palette_ref(uint32_t index) { return kPaletteRef | (index & 15); }

// The pen mixes: what a drawn pixel does with the one already there.
enum Rop2 : uint8_t { kRopXor = 7, kRopMask = 9, kRopNop = 11, kRopCopy = 13, kRopMerge = 15 };
Rgb mix(Rgb dst, Rgb pen, uint8_t rop);
// The n pixels from p mixed with pen: one loop per mix, so a copy is a plain fill.
void mix_span(Rgb *p, int n, Rgb pen, uint8_t rop);

// The rectangle w x h at (x, y), its edges saturated to 32 bits: positions come from memory a
// program may write, so their sums must not overflow.
Rect rect_at(int64_t x, int64_t y, int64_t w, int64_t h);

// A glyph in grey levels: `coverage` holds width x height values from 0 (none) to 255 (full),
// row by row, placed at (left, top) from the character's top-left; the next character starts
// `advance` pixels to the right.
struct GreyGlyph {
    int left, top, width, height, advance;
    const uint8_t *coverage;
};

// A font of one cell height. A bitmap font has `rows`: `height` rows per glyph, bit 31 of a row
// the leftmost pixel, every glyph `width` wide. A named font has instead `grey`, which gives the
// glyph of a character (made on first use by the font's owner, `face`).
struct Font {
    int width, height;
    const uint32_t *rows; // 256 glyphs of `height` rows
    const GreyGlyph &(*grey)(void *face, uint8_t c) = nullptr;
    void *face = nullptr;
    const uint32_t *glyph(uint8_t c) const { return rows + c * height; }
    int advance(uint8_t c) const { return grey ? grey(face, c).advance : width; }
};

struct ShadowScreen {
    static constexpr int kWidth = 1600, kHeight = 1200;
    static constexpr Rect kBounds{0, 0, kWidth, kHeight};

    ShadowScreen();

    std::mutex lock; // the screen critical section

    Rgb palette[16];
    ColourRef text_colour = rgb(0, 0, 0);
    ColourRef bk_colour = rgb(255, 255, 255);
    bool opaque = true;     // background mode of text output
    uint8_t rop = kRopCopy; // the pen mix: for glyph pixels, dots and mixed rectangles
    Rect clip = kBounds;
    const Font *font = nullptr;

    Rgb resolve(ColourRef c) const { return (c & kPaletteRef) ? palette[c & 15] : c & 0xFFFFFF; }
    // The window host's default palette: entry i has 200 in each of its low three bits' components,
    // ORed with 56 when bit 3 is set.
    void default_palette();

    // Plain fill, as a brush fills a rectangle: the mix does not apply.
    void fill_rect(const Rect &r, ColourRef c);
    // Fill with the mix.
    void mix_rect(const Rect &r, ColourRef c);
    // The glyph of c in the selected font with its top-left at (x, y): its pixels in the text
    // colour with the mix; with an opaque background the rest of its box takes the background
    // colour. A grey glyph is blended with the background colour when the background is opaque
    // and drawn with the mix, where at least half covered, when it is transparent. Returns the
    // rectangle it may have changed.
    Rect text_out(int x, int y, uint8_t c);
    // A glyph of our own drawn the same way: `height` rows of `width` (at most 32) pixels, bit 31
    // of a row the leftmost.
    void bits_out(int x, int y, const uint32_t *rows, int width, int height);
    // Moves the pixels of r by (dx, dy), keeping only what lands inside r, and fills the strip
    // that uncovers with `fill`.
    void scroll(const Rect &r, int dx, int dy, ColourRef fill);
    void invert_rect(const Rect &r);
    // Draws one pixel in colour c with the current mix.
    void set_pixel(int x, int y, ColourRef c);
    Rgb pixel(int x, int y) const;

    // The image is made in bands of this many rows.
    static constexpr int kBandRows = 16;
    // Row y of the image, for reading (painting, snapshots). The rows to the end of y's band
    // follow it kWidth pixels apart; the next band may lie elsewhere.
    const Rgb *row(int y) const;
    // The pixel at (x, y), unchecked, for writing (and reading back) along row y: for primitives
    // that have cut their area with `visible`. Makes the band.
    Rgb *at(int x, int y) {
        int band = y / kBandRows;
        if (!made_[band]) make_band(band);
        return pixels.get() + size_t(y) * kWidth + x;
    }
    // The image, for primitives that step through rows top..bottom-1 freely: makes their bands.
    Rgb *rows(int top, int bottom);
    // r cut to the image and the clip; empty when right <= left or bottom <= top.
    Rect visible(const Rect &r) const;

  private:
    static constexpr int kBands = kHeight / kBandRows;
    static_assert(kHeight % kBandRows == 0);
    Rect grey_out(int x, int y, const GreyGlyph &g);
    void make_band(int band);
    std::unique_ptr<Rgb[]> pixels;
    bool made_[kBands] = {};
    Rgb clear_colour_ = rgb(255, 255, 255); // of every band not made
    // One band of clear_colour_ (made on first use), read in place of a band not made.
    mutable std::unique_ptr<Rgb[]> clear_band_;
    mutable Rgb clear_band_colour_ = 0;
};

// The one ShadowScreen of the process.
ShadowScreen &shadow_screen();

} // namespace zorb
