// Fonts that programs name: fontconfig finds the face, FreeType draws its glyphs in grey levels
// for the canvas. A name is honoured only when the face found has that family, or one that
// fontconfig declares a stand-in for it (Liberation Mono for Courier New, and so on).
#pragma once
#include <memory>

#include "vdu/canvas.h"

struct FT_FaceRec_;

namespace zorb {

enum NamedFontStyle { kFontBold = 2, kFontUnderline = 4, kFontItalic = 8 };

class NamedFont {
  public:
    // `name` in the Western code page; `height` in pixels, the cell height when positive, the em
    // height when negative; `style` the NamedFontStyle bits. nullptr when there is no such font
    // (or FreeType and fontconfig are missing, or the height is beyond the screen's).
    static std::unique_ptr<NamedFont> open(const char *name, int height, int style);
    ~NamedFont();
    NamedFont(const NamedFont &) = delete;
    NamedFont &operator=(const NamedFont &) = delete;

    // For the canvas: `width` is the average character width, `height` ascent plus descent.
    const Font &font() const { return font_; }

  private:
    NamedFont() = default;
    static const GreyGlyph &grey(void *self, uint8_t c);
    void make(uint8_t c);
    bool size(int height, int style);
    void forget_glyphs();

    FT_FaceRec_ *face_ = nullptr;
    bool embolden_ = false;
    int ascent_ = 0, underline_top_ = 0, underline_height_ = 0; // no underline: height 0
    Font font_{0, 0, nullptr};
    GreyGlyph glyphs_[256] = {};
    std::unique_ptr<uint8_t[]> coverage_[256];
    size_t cached_bytes_ = 0;
};

} // namespace zorb
