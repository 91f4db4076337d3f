// Screen modes: MODE (VDU 22) with its table and the EGA remapping, user-defined modes (VDU 23,22),
// the fonts a mode creates, and the common tail that resets the screen.
#include "core/errors.h"
#include "vdu/canvas.h"
#include "vdu/charmap.h"
#include "vdu/driver.h"
#include "vdu/font.h"
#include "vdu/fonts/screen_font.h"

#include <cstring>

namespace zorb {

namespace {

struct ModeRow {
    int16_t width, height;
    uint8_t cell_width, cell_height, colour_mask;
};

constexpr ModeRow kModes[34] = {
    {640, 512, 8, 16, 1},     {640, 512, 16, 16, 3},    {640, 512, 32, 16, 15},   // 0-2
    {640, 500, 8, 20, 15},    {640, 512, 16, 16, 1},    {640, 512, 32, 16, 3},    // 3-5
    {640, 500, 16, 20, 15},   {640, 500, 16, 20, 7},    {640, 512, 8, 16, 15},    // 6-8
    {640, 512, 16, 16, 15},   {720, 576, 8, 16, 15},    {720, 576, 16, 16, 15},   // 9-11
    {960, 768, 8, 16, 15},    {960, 768, 16, 16, 15},   {1280, 1024, 8, 16, 15},  // 12-14
    {1280, 1024, 16, 16, 15}, {640, 400, 8, 16, 15},    {640, 400, 16, 16, 15},   // 15-17
    {640, 480, 8, 16, 15},    {640, 480, 16, 16, 15},   {800, 600, 8, 20, 15},    // 18-20
    {800, 600, 16, 20, 15},   {1024, 768, 8, 16, 15},   {1024, 768, 16, 16, 15},  // 21-23
    {1152, 864, 8, 16, 15},   {1152, 864, 16, 16, 15},  {1280, 960, 8, 16, 15},   // 24-26
    {1280, 960, 16, 16, 15},  {1440, 1080, 8, 20, 15},  {1440, 1080, 16, 20, 15}, // 27-29
    {1600, 1200, 8, 16, 15},  {1600, 1200, 16, 16, 15}, {640, 400, 8, 16, 1},     // 30-32
    {640, 400, 16, 16, 3},                                                        // 33
};

// Indexed by the requested mode, plus 8 when the EGA-on flag is set.
constexpr uint8_t kEgaRemap[16] = {32, 33, 33, 3, 33, 33, 6, 7, 16, 17, 17, 3, 17, 17, 6, 3};

// The mode's font: the stock font for 8-pixel cells (OEM when the font-set flag is given), else
// one made for the cell. When none can be made for the cell, the previous font stays.
void select_mode_font(bool oem) {
    StaticArea &s = sa();
    VduVariables &v = vdu();
    ShadowScreen &screen = shadow_screen();
    std::lock_guard hold(screen.lock);
    if (s.char_width == 8) {
        v.caret_bottom = 16;
        screen.font = oem ? &oem_fixed_font() : &system_fixed_font();
        v.screen_font = oem ? kOemFixedFontHandle : kSystemFixedFontHandle;
    } else if (const Font *font = mode_font(oem, s.char_width, s.char_height)) {
        screen.font = font;
        v.screen_font = kModeFontHandle;
    } else {
        return;
    }
    release_named_screen_font();
}

void set_cell(int32_t width, int32_t height) {
    StaticArea &s = sa();
    s.char_width = width;
    s.char_height = height;
    vdu().dot_width = width / 8;
    vdu().dot_height = height / 8;
    vdu().caret_bottom = uint8_t(height);
}

// What every mode change does once the geometry is set.
void mode_tail(bool font_set) {
    StaticArea &s = sa();
    VduVariables &v = vdu();
    host_resize_for_mode(s.screen_width, s.screen_height);
    select_mode_font(font_set);
    ShadowScreen &screen = shadow_screen();
    {
        std::lock_guard hold(screen.lock);
        screen.fill_rect(ShadowScreen::kBounds, rgb(0, 0, 0));
    }
    host_invalidate(ShadowScreen::kBounds);
    vdu_default_colours(nullptr);
    v.vdu_flags &= uint8_t(~(kVduProportional | kVduAtGraphics));
    v.caret_top &= uint8_t(~0x60); // text at the text cursor, caret on
    reset_caret_shape();
    reset_viewports(s.screen_width, s.screen_height);
    vdu_cls(nullptr);
    std::memset(char_map(), ' ', kCharMapSize);
}

} // namespace

void vdu_mode(const uint8_t *p) { // 22
    int n = p[0] & 127;
    if (n >= 34) raise_error(kErrBadMode);
    VduVariables &v = vdu();
    if (n < 16 && (v.vdu_flags & kVduEgaMask)) n = kEgaRemap[n + ((v.vdu_flags & 0x02) ? 8 : 0)];
    const ModeRow &m = kModes[n];
    v.mode = uint8_t(n);
    sa().screen_width = m.width;
    sa().screen_height = m.height;
    set_cell(m.cell_width, m.cell_height);
    v.colour_mask = m.colour_mask;
    mode_tail(v.vdu_flags & kVduEgaMask);
}

// VDU 23,22,w;h;cw,ch,nc,f. The width is taken before the height is checked, as programs may rely
// on; a cell of no width or height could not hold the cursor, so it is refused like a bad size.
void user_mode(const uint8_t *p) {
    VduVariables &v = vdu();
    int16_t w = int16_t(p[1] | p[2] << 8), h = int16_t(p[3] | p[4] << 8);
    v.mode = 255;
    if (w < 0 || w > ShadowScreen::kWidth) raise_error(kErrBadMode);
    sa().screen_width = w;
    if (h < 0 || h > ShadowScreen::kHeight || p[5] == 0 || p[6] == 0) raise_error(kErrBadMode);
    sa().screen_height = h;
    set_cell(p[5], p[6]);
    v.colour_mask = uint8_t(p[7] - 1);
    mode_tail(p[8] != 0);
}

} // namespace zorb
