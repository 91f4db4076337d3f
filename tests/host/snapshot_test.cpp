// The snapshot file read back with libpng: its size is the screen's, and pixels drawn at known
// places with known colours come back as drawn.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/arena.h"
#include "host/headless/snapshot.h"
#include "vdu/canvas.h"
#include "vdu/vdu.h"

using namespace zorb;

namespace {

// Pixels are packed three bytes each, row by row from the top; width and height stay 0 when the
// file could not be read, so the size assertions fail rather than at() being reached.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // The index is (y * width + x) * 3, and nothing checks x and y against the size; the result is
    // 0xRRGGBB, so rgb(200, 0, 0) reads back as 0xC80000.
    uint32_t at(int x, int y) const {
        const uint8_t *p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
};

// Uses libpng's simplified API; a failed begin returns an empty Image, and a failed finish leaves
// rgb sized but width and height at 0.
Image read_png(const std::string &path) {
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    // Set after the header is read, so finish converts whatever the file holds to 8-bit RGB, the
    // layout at() expects.
    png.format = PNG_FORMAT_RGB;
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        image.width = int(png.width);
        image.height = int(png.height);
    }
    return image;
}

} // namespace

// Rect{10, 20, 13, 22} fills x 10 to 12 and y 20 to 21: the right and bottom edges are exclusive,
// which (13, 21) staying white checks; white is the untouched background.
TEST(Snapshot, TheScreenAreaWithThePixelsAsDrawn) {
    ASSERT_EQ(arena_reserve(), nullptr);
    vdu_create_screen(300, 200);
    ShadowScreen &screen = shadow_screen();
    screen.fill_rect(Rect{10, 20, 13, 22}, rgb(200, 0, 0));
    screen.fill_rect(Rect{299, 199, 300, 200}, rgb(1, 2, 3));
    screen.fill_rect(Rect{300, 0, 400, 10}, rgb(0, 0, 200)); // outside the screen: not written
    std::string path = "/tmp/zorb-snapshot-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(write_snapshot(path.c_str()));
    Image image = read_png(path);
    std::remove(path.c_str());
    ASSERT_EQ(image.width, 300);
    ASSERT_EQ(image.height, 200);
    EXPECT_EQ(image.at(10, 20), 0xC80000u);
    EXPECT_EQ(image.at(12, 21), 0xC80000u);
    EXPECT_EQ(image.at(13, 21), 0xFFFFFFu);
    EXPECT_EQ(image.at(299, 199), 0x010203u);
    EXPECT_EQ(image.at(299, 0), 0xFFFFFFu);
    // A directory that does not exist makes the write report false instead of raising.
    EXPECT_FALSE(write_snapshot("/nonexistent-directory/x.png"));
}
