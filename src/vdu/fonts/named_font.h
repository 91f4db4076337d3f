// Fonts that programs name: fontconfig finds the face, FreeType draws its glyphs in grey levels
// for the canvas. A name is honoured only when the face found has that family, or one that
// fontconfig declares a stand-in for it (Liberation Mono for Courier New, and so on).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "vdu/canvas.h"

struct FT_FaceRec_;

namespace zorb {

enum NamedFontStyle { kFontBold = 2, kFontUnderline = 4, kFontItalic = 8 };

class NamedFont {
  public:
    // `name` in the Western code page; `height` in pixels, the cell height when positive, the em
    // height when negative; `style` the NamedFontStyle bits. nullptr when there is no such font
    // (or FreeType and fontconfig are missing, or the height is beyond `max_height`).
    static std::unique_ptr<NamedFont> open(const char *name, int height, int style,
                                           int max_height = ShadowScreen::kHeight);
    ~NamedFont();
    NamedFont(const NamedFont &) = delete;
    NamedFont &operator=(const NamedFont &) = delete;

    // For the canvas: `width` is the average character width, `height` ascent plus descent.
    const Font &font() const { return font_; }

    // For the printer, which has the face drawn elsewhere and needs only its measures: the em and
    // the ascent in pixels, the space the face asks for between lines, the underline's top (from
    // the cell's top) and height (0 without underline), a character's glyph and its advance
    // unhinted, and the face's file with its synthetic bold and slant.
    int em() const { return em_; }
    int ascent() const { return ascent_; }
    int external_leading() const { return external_leading_; }
    int underline_top() const { return underline_top_; }
    int underline_height() const { return underline_height_; }
    uint32_t glyph_index(uint8_t c) const;
    int advance(uint8_t c);
    const std::string &file() const { return file_; }
    int face_index() const { return face_index_; }
    bool emboldened() const { return embolden_; }
    bool slanted() const { return slanted_; }

  private:
    NamedFont() = default;
    static const GreyGlyph &grey(void *self, uint8_t c);
    void make(uint8_t c);
    bool size(int height, int style);
    void forget_glyphs();

    FT_FaceRec_ *face_ = nullptr;
    std::string file_;
    int face_index_ = 0;
    bool embolden_ = false, slanted_ = false;
    int em_ = 0, ascent_ = 0, external_leading_ = 0;
    int underline_top_ = 0, underline_height_ = 0; // no underline: height 0
    int advances_[256] = {};                       // unhinted, 0 until asked for
    Font font_{0, 0, nullptr};
    GreyGlyph glyphs_[256] = {};
    std::unique_ptr<uint8_t[]> coverage_[256];
    size_t cached_bytes_ = 0;
};

} // namespace zorb
