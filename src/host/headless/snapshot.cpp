// Snapshots through libpng: 8-bit RGB rows converted from the canvas's 0x00RRGGBB pixels, read
// under the screen critical section so that no drawing is half seen.
#include "host/headless/snapshot.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

#include "core/static_area.h"
#include "vdu/canvas.h"

namespace zorb {

namespace {

struct FileCloser {
    void operator()(FILE *f) const { std::fclose(f); }
};

// libpng reports failure by longjmp to the setjmp in write_png: nothing with a destructor may be
// created between the two.
bool write_png(FILE *f, int width, int height, uint8_t *rgb_rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgb_rows + size_t(y) * size_t(width) * 3);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool write_snapshot(const char *path) {
    const StaticArea &s = sa();
    int width = std::clamp(s.screen_width, 1, ShadowScreen::kWidth);
    int height = std::clamp(s.screen_height, 1, ShadowScreen::kHeight);
    auto rows = std::make_unique<uint8_t[]>(size_t(width) * size_t(height) * 3);
    {
        ShadowScreen &screen = shadow_screen();
        std::lock_guard hold(screen.lock);
        uint8_t *out = rows.get();
        for (int y = 0; y < height; ++y) {
            const Rgb *p = screen.row(y);
            for (int x = 0; x < width; ++x) {
                *out++ = uint8_t(p[x] >> 16);
                *out++ = uint8_t(p[x] >> 8);
                *out++ = uint8_t(p[x]);
            }
        }
    }
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path, "wb"));
    if (!f) return false;
    bool written = write_png(f.get(), width, height, rows.get());
    return std::fclose(f.release()) == 0 && written;
}

} // namespace zorb
