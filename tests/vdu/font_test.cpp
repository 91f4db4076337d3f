// The generated fixed fonts: each byte gets its own glyph, never a stand-in of another shape.
#include <gtest/gtest.h>

#include <cstring>

#include "vdu/system_font_glyphs.h"

using namespace zorb;

namespace {

bool blank(const uint8_t (&glyph)[16]) {
    for (uint8_t row : glyph)
        if (row) return false;
    return true;
}
bool same(const uint8_t (&a)[16], const uint8_t (&b)[16]) { return std::memcmp(a, b, 16) == 0; }

TEST(FixedFonts, WesternBytesHaveInkExceptSpacesControlsAndUndefinedBytes) {
    for (int b = 0; b < 256; b++) {
        bool undefined =
            b < 0x21 || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D || b == 0xA0;
        EXPECT_EQ(blank(kSystemFixedGlyphs[b]), undefined) << std::hex << b;
    }
}

TEST(FixedFonts, OemBytesAllHaveInkButZeroSpaceAndNoBreakSpace) {
    for (int b = 0; b < 256; b++)
        EXPECT_EQ(blank(kOemFixedGlyphs[b]), b == 0 || b == 0x20 || b == 0xFF) << std::hex << b;
}

TEST(FixedFonts, LookAlikesKeepTheirOwnShapes) {
    struct Pair {
        const uint8_t (*font)[16];
        int a, b;
    } distinct[] = {
        {kSystemFixedGlyphs, 0x96, 0x2D}, // en dash, hyphen
        {kSystemFixedGlyphs, 0x97, 0x96}, // em dash, en dash
        {kOemFixedGlyphs, 0xCD, 0xC4},    // double and single horizontal lines
        {kOemFixedGlyphs, 0xBA, 0xB3},    // double and single vertical lines
        {kOemFixedGlyphs, 0x10, 0x1A},    // right-pointing triangle, right arrow
        {kOemFixedGlyphs, 0x1E, 0x18},    // up-pointing triangle, up arrow
        {kOemFixedGlyphs, 0xB2, 0xB1},    // dark and medium shade
        {kOemFixedGlyphs, 0xDC, 0xDF},    // lower and upper half blocks
    };
    for (const Pair &p : distinct)
        EXPECT_FALSE(same(p.font[p.a], p.font[p.b])) << std::hex << p.a << " " << p.b;
    // The same character in both code pages is the same glyph.
    for (auto [w, o] :
         {std::pair{0x41, 0x41}, {0x7F, 0x7F}, {0xA3, 0x9C}, {0xE9, 0x82}, {0xBD, 0xAB}})
        EXPECT_TRUE(same(kSystemFixedGlyphs[w], kOemFixedGlyphs[o])) << std::hex << w;
}

} // namespace
