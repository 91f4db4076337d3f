// Colours and palette: text colour (17), graphics colour and action (18), palette entries (19),
// the default palettes and colours (20). Colours are palette entries, looked up when drawing.
#include <span>

#include "vdu/canvas.h"
#include "vdu/driver.h"

namespace zorb {

namespace {
constexpr Rgb kDefault16[16] = {
    rgb(0, 0, 0),     rgb(200, 0, 0),    rgb(0, 200, 0),    rgb(200, 200, 0),
    rgb(0, 0, 200),   rgb(200, 0, 200),  rgb(0, 200, 200),  rgb(200, 200, 200),
    rgb(56, 56, 56),  rgb(248, 56, 56),  rgb(56, 248, 56),  rgb(248, 248, 56),
    rgb(56, 56, 248), rgb(248, 56, 248), rgb(56, 248, 248), rgb(248, 248, 248),
};
constexpr Rgb kDefault4[4] = {rgb(0, 0, 0), rgb(200, 0, 200), rgb(0, 200, 0), rgb(200, 200, 200)};
constexpr Rgb kDefault2[2] = {rgb(0, 0, 0), rgb(200, 200, 200)};

// The pen mix of each graphics action (GCOL's first parameter AND 7).
constexpr uint8_t kActionRop[8] = {kRopCopy, kRopMerge, kRopMask, kRopXor,
                                   kRopXor,  kRopNop,   kRopNop,  kRopNop};

// VDU 19's physical colour p for logical colour l. Any p other than 16 and 255 takes a default
// colour, nudged by l's bits so that distinct logical colours stay distinct when read back.
Rgb palette_entry(uint8_t l, uint8_t p, uint8_t r, uint8_t g, uint8_t b) {
    if (p == 16) return rgb(r, g, b);
    if (p == 255) {
        uint32_t v = ((r + 256u * g + 65536u * b) << 2) & 0xFFFFFF;
        return rgb(v & 0xFF, (v >> 8) & 0xFF, v >> 16);
    }
    Rgb d = kDefault16[p & 15];
    uint32_t red = ((d >> 16) & 240) | ((l & 1) ? 8 : 0);
    uint32_t green = ((d >> 8) & 240) | ((l & 2) ? 8 : 0);
    uint32_t blue = (d & 224) | (uint32_t(l & 12) * 2);
    return rgb(red, green, blue);
}
} // namespace

// The device context takes the text colours from the driver's colour numbers.
void apply_text_colours() {
    ShadowScreen &screen = shadow_screen();
    std::lock_guard hold(screen.lock);
    screen.text_colour = palette_ref(vdu().text_fg);
    screen.bk_colour = palette_ref(vdu().text_bg);
}

// Only the colour named changes: the other keeps what the device context has, which at start-up
// is the window's own white background, not a palette entry.
void vdu_colour(const uint8_t *p) { // 17
    VduVariables &v = vdu();
    ShadowScreen &screen = shadow_screen();
    if (p[0] < 128) {
        v.text_fg = p[0] & v.colour_mask;
        std::lock_guard hold(screen.lock);
        screen.text_colour = palette_ref(v.text_fg);
    } else {
        v.text_bg = p[0] & v.colour_mask;
        std::lock_guard hold(screen.lock);
        screen.bk_colour = palette_ref(v.text_bg);
    }
}

void vdu_gcol(const uint8_t *p) { // 18
    VduVariables &v = vdu();
    uint8_t action = p[0] & 7, c = p[1];
    uint8_t colour = (action == 4 ? c | 127 : c) & v.colour_mask;
    if (c < 128) {
        v.gfx_fg_rop = kActionRop[action];
        v.gfx_fg_colour = colour;
    } else {
        v.gfx_bg_rop = kActionRop[action];
        v.gfx_bg_colour = colour;
    }
}

void vdu_palette(const uint8_t *p) { // 19
    {
        ShadowScreen &screen = shadow_screen();
        std::lock_guard hold(screen.lock);
        screen.palette[p[0] & 15] = palette_entry(p[0], p[1], p[2], p[3], p[4]);
    }
    apply_text_colours();
}

void vdu_default_colours(const uint8_t *) { // 20
    VduVariables &v = vdu();
    int n = (v.colour_mask & 15) + 1;
    std::span<const Rgb> table = kDefault16;
    if (n < 4)
        table = kDefault2;
    else if (n == 4)
        table = kDefault4;
    {
        // A user-defined mode of 3 colours takes the 2-colour table: only as far as it goes.
        ShadowScreen &screen = shadow_screen();
        std::lock_guard hold(screen.lock);
        for (size_t i = 0; i < size_t(n) && i < table.size(); i++)
            screen.palette[i] = table[i];
    }
    v.text_fg = 7 & v.colour_mask;
    v.text_bg = 0;
    apply_text_colours();
    v.gfx_fg_rop = v.gfx_bg_rop = kRopCopy;
    v.gfx_fg_colour = 7 & v.colour_mask;
    v.gfx_bg_colour = 0;
}

} // namespace zorb
