// *FONT on the screen: the height asked for (a cell height, or points at 96 dots per inch), the
// named font or, for no name, the system fixed font, and the metrics and advance that follow.
// The screen's size, viewports, dot size and CharMap stay as they are.
#include "vdu/fonts/screen_font.h"

#include <cstdint>

#include "services/files/files_errors.h"
#include "services/star/star_hooks.h"
#include "vdu/driver.h"
#include "vdu/font.h"
#include "vdu/fonts/named_font.h"

namespace zorb {

namespace {
constexpr int64_t kDotsPerInch = 96;
std::unique_ptr<NamedFont> g_named;
} // namespace

void release_named_screen_font() { g_named.reset(); }

// `size` in points, 0 for none: the font is then a cell high.
void select_screen_font(const char *name, int size, int style) {
    StaticArea &s = sa();
    std::unique_ptr<NamedFont> named;
    if (*name) {
        int64_t points = uint32_t(size);
        int64_t height = points ? -(points * kDotsPerInch * 10 / 720) : s.char_height;
        if (height >= -ShadowScreen::kHeight && height <= ShadowScreen::kHeight)
            named = NamedFont::open(name, int(height), style);
        if (!named) raise_file_error(kErrNoSuchFont);
    }
    const Font &font = named ? named->font() : system_fixed_font();
    VduVariables &v = vdu();
    {
        ShadowScreen &screen = shadow_screen();
        std::lock_guard hold(screen.lock);
        screen.font = &font;
        g_named = std::move(named);
    }
    s.char_width = font.width;
    s.char_height = font.height;
    v.caret_bottom = uint8_t(font.height);
    v.screen_font = g_named ? kNamedFontHandle : kSystemFixedFontHandle;
    v.vdu_flags |= kVduProportional;
    reset_caret_shape();
}

} // namespace zorb
