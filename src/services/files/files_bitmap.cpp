// Reading and writing bitmap files: the 14-byte file header, the 40-byte information header, an
// optional colour table, and rows of pixels padded to four bytes.
#include "services/files/files_bitmap.h"

#include <cstring>
#include <mutex>

#include "core/arena.h"
#include "vdu/canvas.h"

namespace zorb {

namespace {

// Offsets are into `data`: `pixels` is where the rows start, `palette` is the colour table after
// the information header, and each of the `palette_count` entries takes 4 bytes in blue, green,
// red order.
struct Bitmap {
    const uint8_t *data;
    uint64_t size;
    int64_t width, height; // height as stored: negative for top-down rows
    int bits;
    uint64_t pixels, stride, palette, palette_count;

    // The colour of column x, row y counted from the top; false when it lies outside the image.
    bool colour(int64_t x, int64_t y, Rgb &out) const {
        int64_t rows = height < 0 ? -height : height;
        // Rows stored bottom-up are read from the end: with height 10, y 0 reads stored row 9.
        uint64_t row = pixels + uint64_t(height < 0 ? y : rows - 1 - y) * stride;
        uint64_t bit = uint64_t(x) * uint64_t(bits);
        uint64_t at = row + bit / 8;
        // The bytes a pixel needs, (bits+7)/8 (3 for 24 bits, 1 for 1 to 8 bits), must lie within
        // `size`, or the pixel is skipped.
        if (at + (bits + 7) / 8 > size) return false;
        const uint8_t *p = data + at;
        switch (bits) {
        case 32:
        case 24: out = rgb(p[2], p[1], p[0]); return true;
        case 16: {
            uint32_t v = uint32_t(p[0] | p[1] << 8);
            // Five bits per channel are scaled to 0-255: 31 gives 255 and 16 gives 131.
            out = rgb((v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31, (v & 31) * 255 / 31);
            return true;
        }
        default: {
            // The leftmost pixel sits in the high bits: at 4 bits an even x shifts by 4 and an odd
            // x by 0; at 1 bit, x 3 shifts by 8-1-3 = 4.
            uint32_t index = uint32_t(*p >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            uint64_t entry = palette + 4 * uint64_t(index);
            if (index >= palette_count || entry + 3 > size) return false;
            out = rgb(data[entry + 2], data[entry + 1], data[entry]);
            return true;
        }
        }
    }
};

// The width, the signed height, the bit count, the pixel offset and the information header size
// are read from offsets 18, 22, 28, 10 and 14; anything shorter than 54 bytes cannot hold both
// headers.
bool parse(const uint8_t *image, uint32_t size, Bitmap &b) {
    if (size < 54 || image[0] != 'B' || image[1] != 'M') return false;
    uint32_t info = load_u32(image + 14);
    b = Bitmap{image,
               size,
               int32_t(load_u32(image + 18)),
               int32_t(load_u32(image + 22)),
               load_u16(image + 28),
               load_u32(image + 10),
               0,
               14 + uint64_t(info),
               0};
    uint32_t compression = load_u32(image + 30);
    // A colours-used count of 0 means the full 2^bits palette.
    uint32_t used = load_u32(image + 46);
    bool known =
        b.bits == 1 || b.bits == 4 || b.bits == 8 || b.bits == 16 || b.bits == 24 || b.bits == 32;
    if (info < 40 || !known || b.width <= 0 || b.height == 0) return false;
    // Only uncompressed images, or compression 3 at 16 bits or more, are accepted.
    if (compression != 0 && !(compression == 3 && b.bits >= 16)) return false;
    // Rows are padded to 4 bytes: width 3 at 24 bits is 72 bits, (72+31)/32*4 = 12 bytes.
    b.stride = (uint64_t(b.width) * uint64_t(b.bits) + 31) / 32 * 4;
    b.palette_count = b.bits <= 8 ? (used ? used : 1u << b.bits) : 0;
    return true;
}

} // namespace

bool bitmap_file_size(const uint8_t *image, uint32_t size, int &width, int &height) {
    Bitmap b;
    if (!parse(image, size, b)) return false;
    width = int(b.width);
    height = int(b.height < 0 ? -b.height : b.height);
    return true;
}

bool draw_bitmap_file(const uint8_t *image, uint32_t size, const Rect &to) {
    Bitmap b;
    if (!parse(image, size, b)) return false;
    int64_t w = int64_t(to.right) - to.left, h = int64_t(to.bottom) - to.top;
    // An empty target draws nothing but still succeeds.
    if (w <= 0 || h <= 0) return true;
    int64_t rows = b.height < 0 ? -b.height : b.height;
    ShadowScreen &screen = shadow_screen();
    std::lock_guard hold(screen.lock);
    // Only the part on the screen is visited, while source positions below stay relative to the
    // whole target, so clipping does not change the stretch.
    int top = std::max(to.top, 0), bottom = std::min(to.bottom, ShadowScreen::kHeight);
    int left = std::max(to.left, 0), right = std::min(to.right, ShadowScreen::kWidth);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            Rgb c;
            // The nearest source pixel is taken: a 100-pixel-wide image stretched to 200 maps
            // target column 150 to image column 75.
            if (b.colour((int64_t(x) - to.left) * b.width / w, (int64_t(y) - to.top) * rows / h, c))
                screen.fill_rect(Rect{x, y, x + 1, y + 1}, c);
        }
    return true;
}

std::vector<uint8_t> screen_bitmap_file(const Rect &r) {
    uint32_t w = uint32_t(r.right - r.left), h = uint32_t(r.bottom - r.top);
    // Width 5 is 15 bytes of pixels, padded to 16.
    uint32_t stride = (w * 3 + 3) & ~3u;
    uint32_t size = 54 + stride * h;
    std::vector<uint8_t> file(size);
    uint8_t *p = file.data();
    p[0] = 'B', p[1] = 'M';
    store_u32(p + 2, size);
    store_u32(p + 10, 54);
    store_u32(p + 14, 40);
    store_u32(p + 18, w);
    store_u32(p + 22, h);
    // One plane, 24 bits per pixel and the pixel data size; compression and the remaining fields
    // stay 0.
    store_u16(p + 26, 1);
    store_u16(p + 28, 24);
    store_u32(p + 34, size - 54);
    ShadowScreen &screen = shadow_screen();
    std::lock_guard hold(screen.lock);
    for (uint32_t row = 0; row < h; ++row) {
        uint8_t *out = p + 54 + size_t(row) * stride;
        // The file's first row is the rectangle's bottom row, r.bottom-1.
        int y = r.bottom - 1 - int(row);
        for (uint32_t x = 0; x < w; ++x, out += 3) {
            Rgb c = screen.pixel(r.left + int(x), y);
            // The three low bytes of the colour go lowest first into the file's blue, green and
            // red positions.
            out[0] = uint8_t(c), out[1] = uint8_t(c >> 8), out[2] = uint8_t(c >> 16);
        }
    }
    return file;
}

} // namespace zorb
