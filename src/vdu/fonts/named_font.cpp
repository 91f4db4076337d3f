// Named fonts: the fontconfig match and its check, the face's metrics at the height asked for,
// and glyphs rendered by FreeType on first use (emboldened or slanted when the family has no such
// face, underlined when asked), kept until a size budget is spent.
#include "vdu/fonts/named_font.h"

#include <strings.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/code_page.h"
#include "vdu/fonts/font_libraries.h"

namespace zorb {

namespace {

// Glyphs of a huge font are made again rather than all kept.
constexpr size_t kGlyphBudget = 16u << 20;

FcPattern *pattern_for(const FontLibraries &l, const char *family, int style) {
    FcPattern *p = l.FcPatternCreate();
    l.FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    l.FcPatternAddInteger(p, FC_WEIGHT, (style & kFontBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    l.FcPatternAddInteger(p, FC_SLANT, (style & kFontItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    l.FcConfigSubstitute(l.config, p, FcMatchPattern);
    l.FcDefaultSubstitute(p);
    return p;
}

// The families the program may be given for its name: the name itself and those that
// configuration binds to it as equals (metric-compatible faces). The generic families appended
// after them (weakly) are only a fallback, which an unknown name must not get.
bool family_answers(const FontLibraries &l, FcPattern *asked, FcPattern *match) {
    FcChar8 *got;
    for (int j = 0; l.FcPatternGetString(match, FC_FAMILY, j, &got) == FcResultMatch; j++) {
        FcValue v;
        FcValueBinding binding;
        for (int i = 0;
             l.FcPatternGetWithBinding(asked, FC_FAMILY, i, &v, &binding) == FcResultMatch; i++) {
            if (binding == FcValueBindingWeak || v.type != FcTypeString) continue;
            if (strcasecmp(reinterpret_cast<const char *>(v.u.s),
                           reinterpret_cast<const char *>(got)) == 0)
                return true;
        }
    }
    return false;
}

int scaled(int units, int em, int units_per_em) {
    return int(std::lround(double(units) * em / units_per_em));
}

} // namespace

std::unique_ptr<NamedFont> NamedFont::open(const char *name, int height, int style,
                                           int max_height) {
    const FontLibraries *l = font_libraries();
    if (!l || *name == 0 || height == 0 || std::abs(int64_t(height)) > max_height) return nullptr;
    std::string family = utf8_of(name);
    FcPattern *asked = pattern_for(*l, family.c_str(), style);
    FcResult result;
    FcPattern *match = l->FcFontMatch(l->config, asked, &result);
    std::unique_ptr<NamedFont> font;
    FcChar8 *file;
    if (match && family_answers(*l, asked, match) &&
        l->FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        int index = 0;
        FcBool embolden = FcFalse;
        FcMatrix *slant = nullptr;
        l->FcPatternGetInteger(match, FC_INDEX, 0, &index);
        l->FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        l->FcPatternGetMatrix(match, FC_MATRIX, 0, &slant);
        font.reset(new NamedFont);
        if (l->FT_New_Face(l->freetype, reinterpret_cast<const char *>(file), index, &font->face_))
            font.reset();
        else if (!font->size(height, style))
            font.reset();
        if (font) {
            font->file_ = reinterpret_cast<const char *>(file);
            font->face_index_ = index;
            font->embolden_ = embolden;
            font->slanted_ = slant != nullptr;
            if (slant) {
                FT_Matrix m{FT_Fixed(slant->xx * 65536), FT_Fixed(slant->xy * 65536),
                            FT_Fixed(slant->yx * 65536), FT_Fixed(slant->yy * 65536)};
                l->FT_Set_Transform(font->face_, &m, nullptr);
            }
        }
    }
    if (match) l->FcPatternDestroy(match);
    l->FcPatternDestroy(asked);
    return font;
}

// The em from the height (a cell height is ascent plus descent), then the metrics the driver
// reads, from the face's own ascent and descent for the whole character set.
bool NamedFont::size(int height, int style) {
    const FontLibraries &l = *font_libraries();
    FT_Face f = face_;
    int upem = f->units_per_EM;
    if (upem <= 0) return false;
    auto *os2 = static_cast<TT_OS2 *>(l.FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    int ascent_units = os2 ? os2->usWinAscent : f->ascender;
    int descent_units = os2 ? os2->usWinDescent : -f->descender;
    int cell_units = ascent_units + descent_units;
    if (cell_units <= 0) return false;
    int em = height < 0 ? -height : scaled(height, upem, cell_units);
    if (em < 1 || l.FT_Set_Pixel_Sizes(f, 0, FT_UInt(em)) != 0) return false;
    em_ = em;
    ascent_ = scaled(ascent_units, em, upem);
    // The line gap the face asks for beyond its ascent and descent (hhea), less what those already
    // leave above the typographic extent.
    int line_gap = f->height - (f->ascender - f->descender);
    int spare = cell_units - (f->ascender - f->descender);
    external_leading_ = std::max(0, scaled(line_gap - spare, em, upem));
    int descent = scaled(descent_units, em, upem);
    int average = os2 && os2->xAvgCharWidth > 0 ? scaled(os2->xAvgCharWidth, em, upem)
                                                : int(f->size->metrics.max_advance >> 6) / 2;
    if (style & kFontUnderline) {
        underline_height_ = std::max(1, scaled(f->underline_thickness, em, upem));
        underline_top_ = ascent_ - scaled(f->underline_position, em, upem) - underline_height_ / 2;
    }
    font_ =
        Font{std::max(average, 1), std::max(ascent_ + descent, 1), nullptr, &NamedFont::grey, this};
    return true;
}

uint32_t NamedFont::glyph_index(uint8_t c) const {
    return font_libraries()->FT_Get_Char_Index(face_, code_point_of(c));
}

// From the face's design units, so the size FreeType renders at does not matter.
int NamedFont::advance(uint8_t c) {
    if (advances_[c] == 0) {
        FT_Fixed units = 0;
        font_libraries()->FT_Get_Advance(face_, glyph_index(c), FT_LOAD_NO_SCALE, &units);
        advances_[c] = scaled(int(units), em_, face_->units_per_EM);
    }
    return advances_[c];
}

NamedFont::~NamedFont() {
    if (face_) font_libraries()->FT_Done_Face(face_);
}

const GreyGlyph &NamedFont::grey(void *self, uint8_t c) {
    auto *font = static_cast<NamedFont *>(self);
    if (!font->coverage_[c]) font->make(c);
    return font->glyphs_[c];
}

void NamedFont::forget_glyphs() {
    for (auto &c : coverage_)
        c.reset();
    cached_bytes_ = 0;
}

// The character's glyph in 256 grey levels, placed on the cell's baseline, with the underline
// (across the advance) added to its box.
void NamedFont::make(uint8_t c) {
    const FontLibraries &l = *font_libraries();
    FT_GlyphSlot slot = face_->glyph;
    bool loaded = l.FT_Load_Char(face_, code_point_of(c), FT_LOAD_DEFAULT) == 0;
    if (loaded && embolden_) l.FT_GlyphSlot_Embolden(slot);
    bool rendered = loaded && l.FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
                    slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    GreyGlyph g{0, 0, 0, 0, loaded ? int((slot->advance.x + 32) >> 6) : font_.width, nullptr};
    if (rendered) {
        g.left = slot->bitmap_left;
        g.top = ascent_ - slot->bitmap_top;
        g.width = int(slot->bitmap.width);
        g.height = int(slot->bitmap.rows);
    }
    // The box holding the glyph and the underline.
    int left = g.left, top = g.top, right = g.left + g.width, bottom = g.top + g.height;
    if (underline_height_ > 0) {
        if (g.width == 0) left = right = 0, top = bottom = underline_top_;
        left = std::min(left, 0), right = std::max(right, g.advance);
        top = std::min(top, underline_top_);
        bottom = std::max(bottom, underline_top_ + underline_height_);
    }
    int w = std::max(right - left, 0), h = std::max(bottom - top, 0);
    size_t bytes = size_t(w) * size_t(h) + 1;
    if (cached_bytes_ + bytes > kGlyphBudget) forget_glyphs();
    auto coverage = std::make_unique<uint8_t[]>(bytes);
    std::memset(coverage.get(), 0, bytes);
    for (int y = 0; y < g.height; y++) {
        const uint8_t *from = slot->bitmap.buffer + ptrdiff_t(y) * slot->bitmap.pitch;
        std::memcpy(coverage.get() + size_t(y + g.top - top) * w + (g.left - left), from,
                    size_t(g.width));
    }
    for (int y = underline_top_; y < underline_top_ + underline_height_; y++)
        std::memset(coverage.get() + size_t(y - top) * w + (0 - left), 255, size_t(g.advance));
    glyphs_[c] = GreyGlyph{left, top, w, h, g.advance, coverage.get()};
    cached_bytes_ += bytes;
    coverage_[c] = std::move(coverage);
}

} // namespace zorb
