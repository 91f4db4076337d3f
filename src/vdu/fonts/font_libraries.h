// FreeType and fontconfig, loaded when a program first names a font: a program that never does
// so does not load them. Their functions are reached through this table.
#pragma once
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace zorb {

#define ZORB_FONT_FUNCTION(name) decltype(&::name) name
struct FontLibraries {
    FT_Library freetype;
    FcConfig *config;
    ZORB_FONT_FUNCTION(FT_New_Face);
    ZORB_FONT_FUNCTION(FT_Done_Face);
    ZORB_FONT_FUNCTION(FT_Set_Pixel_Sizes);
    ZORB_FONT_FUNCTION(FT_Set_Transform);
    ZORB_FONT_FUNCTION(FT_Load_Char);
    ZORB_FONT_FUNCTION(FT_Render_Glyph);
    ZORB_FONT_FUNCTION(FT_GlyphSlot_Embolden);
    ZORB_FONT_FUNCTION(FT_Get_Sfnt_Table);
    ZORB_FONT_FUNCTION(FT_Get_Char_Index);
    ZORB_FONT_FUNCTION(FT_Get_Advance);
    ZORB_FONT_FUNCTION(FcPatternCreate);
    ZORB_FONT_FUNCTION(FcPatternDestroy);
    ZORB_FONT_FUNCTION(FcPatternAddString);
    ZORB_FONT_FUNCTION(FcPatternAddInteger);
    ZORB_FONT_FUNCTION(FcConfigSubstitute);
    ZORB_FONT_FUNCTION(FcDefaultSubstitute);
    ZORB_FONT_FUNCTION(FcFontMatch);
    ZORB_FONT_FUNCTION(FcPatternGetString);
    ZORB_FONT_FUNCTION(FcPatternGetInteger);
    ZORB_FONT_FUNCTION(FcPatternGetBool);
    ZORB_FONT_FUNCTION(FcPatternGetMatrix);
    ZORB_FONT_FUNCTION(FcPatternGetWithBinding);
};
#undef ZORB_FONT_FUNCTION

// The libraries, loaded and started on the first call; nullptr when either cannot be (the answer
// is kept). Interpreter thread only.
const FontLibraries *font_libraries();

} // namespace zorb
