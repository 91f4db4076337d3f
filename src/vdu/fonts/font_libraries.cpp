// Loading FreeType and fontconfig with dlopen, once, and finding the functions the fonts use.
#include "vdu/fonts/font_libraries.h"

#include <dlfcn.h>

namespace zorb {

namespace {

// Sets function to whatever dlsym returns, so a missing symbol leaves it null; the result says
// whether it was found.
template <typename F> bool find(void *library, const char *name, F &function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// Stringizes the member name, so the symbol looked up and the table field it fills always share
// one name.
#define ZORB_FIND(library, name) find(library, #name, l.name)

bool load(FontLibraries &l) {
    void *ft = dlopen("libfreetype.so.6", RTLD_NOW | RTLD_LOCAL);
    void *fc = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    // Both libraries must open; one alone is of no use.
    if (!ft || !fc) return false;
    // The start-up functions are used only here, so they stay local instead of going into the
    // table.
    decltype(&::FT_Init_FreeType) init_freetype;
    decltype(&::FcInitLoadConfigAndFonts) init_fontconfig;
    // The && chain stops at the first symbol not found, and any missing one fails the whole load.
    bool found = find(ft, "FT_Init_FreeType", init_freetype) &&
                 find(fc, "FcInitLoadConfigAndFonts", init_fontconfig) &&
                 ZORB_FIND(ft, FT_New_Face) && ZORB_FIND(ft, FT_Done_Face) &&
                 ZORB_FIND(ft, FT_Set_Pixel_Sizes) && ZORB_FIND(ft, FT_Set_Transform) &&
                 ZORB_FIND(ft, FT_Load_Char) && ZORB_FIND(ft, FT_Render_Glyph) &&
                 ZORB_FIND(ft, FT_GlyphSlot_Embolden) && ZORB_FIND(ft, FT_Get_Sfnt_Table) &&
                 ZORB_FIND(ft, FT_Get_Char_Index) && ZORB_FIND(ft, FT_Get_Advance) &&
                 ZORB_FIND(fc, FcPatternCreate) && ZORB_FIND(fc, FcPatternDestroy) &&
                 ZORB_FIND(fc, FcPatternAddString) && ZORB_FIND(fc, FcPatternAddInteger) &&
                 ZORB_FIND(fc, FcConfigSubstitute) && ZORB_FIND(fc, FcDefaultSubstitute) &&
                 ZORB_FIND(fc, FcFontMatch) && ZORB_FIND(fc, FcPatternGetString) &&
                 ZORB_FIND(fc, FcPatternGetInteger) && ZORB_FIND(fc, FcPatternGetBool) &&
                 ZORB_FIND(fc, FcPatternGetMatrix) && ZORB_FIND(fc, FcPatternGetWithBinding);
    // FreeType reports success with 0; fontconfig's start-up must then give a config, and a null
    // one fails the load.
    if (!found || init_freetype(&l.freetype) != 0) return false;
    l.config = init_fontconfig();
    return l.config != nullptr;
}

#undef ZORB_FIND

} // namespace

const FontLibraries *font_libraries() {
    static FontLibraries libraries{};
    // A static initialiser runs once, so a failed load is never retried and every later call also
    // gets nullptr.
    static const bool loaded = load(libraries);
    return loaded ? &libraries : nullptr;
}

} // namespace zorb
