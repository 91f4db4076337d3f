// The graphics codes other than PLOT: clear the graphics viewport (16), set it (24), set the
// origin (29); and what programs read back through them: POINT( and TINT(.
#include "vdu/canvas.h"
#include "vdu/graphics/coordinates.h"
#include "vdu/vdu.h"

namespace zorb {

void vdu_clg(const uint8_t *) { // 16
    const VduVariables &v = vdu();
    if (v.mode == 7) return;
    Rect box = graphics_viewport();
    ShadowScreen &s = shadow_screen();
    {
        std::lock_guard hold(s.lock);
        ColourRef colour = palette_ref(v.gfx_bg_colour);
        if (v.gfx_bg_rop == kRopCopy) {
            s.fill_rect(box, colour);
        } else {
            s.rop = v.gfx_bg_rop;
            s.mix_rect(box, colour);
            s.rop = kRopCopy;
        }
    }
    host_invalidate(box);
}

// Left, bottom, right, top in graphics units; refused unless it lies on the screen, right of and
// below its own left and top.
void vdu_graphics_viewport(const uint8_t *p) { // 24
    const StaticArea &s = sa();
    int64_t left = pixel_x(param16(p)), bottom = pixel_y(param16(p + 2));
    int64_t right = pixel_x(param16(p + 4)), top = pixel_y(param16(p + 6));
    if (!(0 <= left && left <= right && right < s.screen_width && 0 <= top && top <= bottom &&
          bottom < s.screen_height))
        return;
    set_graphics_viewport(Rect{int(left), int(top), int(right) + 1, int(bottom) + 1});
}

void vdu_origin(const uint8_t *p) { // 29
    vdu().origin_x = param16(p);
    vdu().origin_y = param16(p + 2);
}

namespace {
// The pixel at the graphics point (x, y), or false outside the graphics viewport's box.
bool graphics_pixel(int32_t x, int32_t y, Rgb *colour) {
    int64_t px = pixel_x(x), py = pixel_y(y);
    Rect box = graphics_viewport();
    if (px < box.left || px >= box.right || py < box.top || py >= box.bottom) return false;
    ShadowScreen &s = shadow_screen();
    std::lock_guard hold(s.lock);
    *colour = s.pixel(int(px), int(py));
    return true;
}

int32_t square(int32_t v) { return v * v; }
} // namespace

// The nearest palette entry by squared distance in RGB, the lowest index on a tie.
int32_t graphics_point(int32_t x, int32_t y) {
    Rgb c;
    if (!graphics_pixel(x, y, &c)) return -1;
    ShadowScreen &s = shadow_screen();
    std::lock_guard hold(s.lock);
    int32_t best = 0, best_distance = INT32_MAX;
    for (int32_t i = 0; i < 16; i++) {
        Rgb e = s.palette[i];
        int32_t d = square(int32_t(c >> 16) - int32_t(e >> 16)) +
                    square(int32_t((c >> 8) & 255) - int32_t((e >> 8) & 255)) +
                    square(int32_t(c & 255) - int32_t(e & 255));
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

// Red + 256 green + 65536 blue.
int32_t graphics_tint(int32_t x, int32_t y) {
    Rgb c;
    if (!graphics_pixel(x, y, &c)) return -1;
    return int32_t((c >> 16) | (c & 0xFF00) | ((c & 255) << 16));
}

} // namespace zorb
