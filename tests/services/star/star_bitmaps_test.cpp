// *DISPLAY, *MDISPLAY and *SCREENSAVE against the ShadowScreen.
#include <cstring>

#include "services/files/files_fixture.h"
#include "services/star/star_commands.h"
#include "vdu/canvas.h"

using namespace zorb;

// Fixture over the file-test base. Its helpers run a star command and read or paint single pixels
// of the shared ShadowScreen, so each check compares exact pixel colours.
class StarBitmaps : public FilesTest {
  protected:
    // The line reaches oscli with a carriage return appended, the end marker every command here
    // carries.
    static void star(const std::string &command) {
        std::string text = command + "\r";
        oscli(reinterpret_cast<const uint8_t *>(text.c_str()));
    }
    static Rgb pixel(int x, int y) { return shadow_screen().pixel(x, y); }
    // One pixel is painted by filling the rectangle from (x, y) to (x + 1, y + 1).
    static void paint(int x, int y, Rgb c) {
        shadow_screen().fill_rect(Rect{x, y, x + 1, y + 1}, c);
    }
};

// Writes v little-endian, low byte at s[at]. The string must already hold at + 4 bytes, so
// two_by_two sizes its string before any call.
static void put32(std::string &s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + size_t(i)] = char(v >> (8 * i));
}

// A 2 x 2 bitmap file of 24 bits per pixel, rows bottom first, each padded to 8 bytes.
static std::string two_by_two() {
    // The string holds 54 header bytes, then 16 pixel bytes: two rows of two 3-byte pixels, each
    // row padded from 6 to 8 bytes.
    std::string f(54 + 16, '\0');
    f[0] = 'B', f[1] = 'M';
    put32(f, 2, uint32_t(f.size()));
    put32(f, 10, 54);
    put32(f, 14, 40);
    put32(f, 18, 2);
    put32(f, 22, 2);
    f[26] = 1, f[28] = 24;
    // Pixels are stored blue, green, red, so "\x00\x00\xFF" is red. The bottom row comes first.
    const char rows[] = "\x00\x00\xFF" // bottom-left red
                        "\x00\xFF\x00" // bottom-right green
                        "\0\0"
                        "\xFF\x00\x00" // top-left blue
                        "\x56\x34\x12" // top-right 0x123456
                        "\0";
    // The literal spells 15 bytes, and its terminating NUL is the 16th: the top row's second
    // padding byte.
    std::memcpy(f.data() + 54, rows, 16);
    return f;
}

TEST_F(StarBitmaps, DisplayPlacesTheBottomLeftCornerAndStretches) {
    write_file("pic.BMP", two_by_two());
    // Two graphics units make one pixel, and y counts up from the bottom. So 100,200 gives x 50
    // and y 511 - 200 / 2 = 411 for the bottom row, and 410 for the top row. A name without an
    // extension finds pic.BMP.
    star("DISPLAY pic 100,200"); // pixel (50, 511 - 100) is the bottom-left corner
    EXPECT_EQ(pixel(50, 411), 0xFF0000u);
    EXPECT_EQ(pixel(51, 411), 0x00FF00u);
    EXPECT_EQ(pixel(50, 410), 0x0000FFu);
    EXPECT_EQ(pixel(51, 410), 0x123456u);
    // Width and height 8,8 make each image pixel 2 x 2 screen pixels. Red fills x 0-1, y 510-511,
    // and the top-right colour fills x 2-3, y 508-509.
    star("DISPLAY pic.BMP 0,0,8,8"); // 4 x 4 pixels
    EXPECT_EQ(pixel(0, 511), 0xFF0000u);
    EXPECT_EQ(pixel(1, 510), 0xFF0000u);
    EXPECT_EQ(pixel(3, 508), 0x123456u);
    EXPECT_EQ(pixel(2, 509), 0x123456u);
    EXPECT_EQ(pixel(3, 511), 0x00FF00u);
}

TEST_F(StarBitmaps, MdisplayDrawsAnImageInMemory) {
    std::string f = two_by_two();
    uint32_t at = kMemoryBlockStart + 0x40000;
    std::memcpy(host(at), f.data(), f.size());
    char command[64];
    // The address is given in hex, and 20,20 puts the bottom-left corner at pixel (10, 501).
    std::snprintf(command, sizeof command, "MDISPLAY %X 20,20", at);
    star(command);
    EXPECT_EQ(pixel(10, 501), 0xFF0000u);
    EXPECT_EQ(pixel(11, 500), 0x123456u);
}

// Headers that point past the end of the image draw nothing from outside it.
TEST_F(StarBitmaps, BrokenHeadersReadNothingOutsideTheImage) {
    // At 10,0 the image's bottom-left corner would be pixel (5, 511), so this marker survives only
    // if nothing is drawn.
    paint(5, 511, 0xABCDEF);
    std::string f = two_by_two();
    put32(f, 10, 0x7FFFFFF0); // pixel data far beyond the file
    write_file("bad.BMP", f);
    star("DISPLAY bad 10,0");
    EXPECT_EQ(pixel(5, 511), 0xABCDEFu);
    // The cut file is 56 bytes: the 54-byte header and two bytes of the first 3-byte pixel.
    std::string cut = two_by_two().substr(0, 56); // ends inside the first pixel
    write_file("cut.BMP", cut);
    star("DISPLAY cut 10,0");
    write_file("junk.BMP", "not a bitmap");
    star("DISPLAY junk 10,0");
    EXPECT_EQ(pixel(5, 511), 0xABCDEFu);
}

TEST_F(StarBitmaps, ScreensaveWritesTheWholeScreenBottomRowFirst) {
    // White everywhere makes every byte of an unpainted pixel 0xFF in the saved file.
    shadow_screen().fill_rect(ShadowScreen::kBounds, 0xFFFFFF);
    paint(0, 0, 0x112233);
    paint(639, 511, 0x445566);
    star("SCREENSAVE shot 0,0");
    std::string f = read_file("shot.BMP");
    // A row of 640 pixels at 3 bytes each is a multiple of 4 and needs no padding: 1920 bytes a
    // row, 983094 bytes in all.
    const uint32_t stride = 640 * 3, size = 54 + stride * 512;
    ASSERT_EQ(f.size(), size);
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, f.data() + at, 4);
        return v;
    };
    EXPECT_EQ(f.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), size);
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(18), 640u);
    EXPECT_EQ(u32(22), 512u);
    EXPECT_EQ(f[28], 24);
    // Screen row 0 is the top, stored last at row offset 511. Colour bytes come blue first, so
    // 0x112233 reads 33 22 11.
    EXPECT_EQ(f.substr(54 + 511 * stride, 3), "\x33\x22\x11"); // top-left pixel
    EXPECT_EQ(f.substr(54 + 639 * 3, 3), "\x66\x55\x44");      // bottom-right pixel
    EXPECT_EQ(f.substr(54 + 100 * stride + 30, 3), "\xFF\xFF\xFF");
}

TEST_F(StarBitmaps, ScreensaveThenDisplayCopiesAPart) {
    for (int y = 400; y < 412; ++y)
        for (int x = 0; x < 10; ++x)
            paint(x, y, Rgb(x * 20 + y));
    // 0,200 with size 20,24 covers 10 x 12 pixels from x 0, with the bottom row at 511 - 100 = 411
    // and the top at 400.
    star("SCREENSAVE part 0,200,20,24"); // 10 x 12 pixels, rows 400-411
    // The part is drawn at x 400 graphics units, 200 pixels right, on the same bottom row, so each
    // pixel should reappear shifted 200 in x.
    star("DISPLAY part 400,200");
    for (int y = 400; y < 412; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(pixel(200 + x, y), Rgb(x * 20 + y)) << x << "," << y;
}
