// Painting. The texture mirrors the whole 1600 x 1200 ShadowScreen; a frame uploads only the
// union of the rectangles invalidated since the last one, under the screen lock, so a screen of
// text drawn between two frames costs one upload. The client area beyond the image stays white.
#include "host/window/window_paint.h"

#include <algorithm>

#include "vdu/canvas.h"

namespace zorb {

namespace {

constexpr int kWidth = ShadowScreen::kWidth, kHeight = ShadowScreen::kHeight;

bool empty(const Rect &r) { return r.right <= r.left || r.bottom <= r.top; }

Rect clip_to_image(const Rect &r) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kWidth),
            std::min(r.bottom, kHeight)};
}

// 1 - destination: what an exclusive-or caret looks like over any colour.
SDL_BlendMode invert_mode() {
    return sdl.SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ZERO,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

} // namespace

bool Painter::create(SDL_Window *window) {
    renderer_ = sdl.SDL_CreateRenderer(window, -1, 0);
    if (!renderer_) renderer_ = sdl.SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    texture_ = sdl.SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     kWidth, kHeight);
    if (!texture_) return false;
    caret_inverts_ = sdl.SDL_SetRenderDrawBlendMode(renderer_, invert_mode()) == 0;
    sdl.SDL_GetWindowSize(window, &client_w_, &client_h_);
    invalidate(ShadowScreen::kBounds);
    return true;
}

bool Painter::invalidate(const Rect &given) {
    Rect r = clip_to_image(given);
    if (empty(r)) return false;
    std::lock_guard hold(dirty_lock_);
    bool first = !dirty_flag_.load(std::memory_order_relaxed);
    if (first) {
        dirty_ = r;
    } else {
        dirty_ = {std::min(dirty_.left, r.left), std::min(dirty_.top, r.top),
                  std::max(dirty_.right, r.right), std::max(dirty_.bottom, r.bottom)};
    }
    dirty_flag_.store(true, std::memory_order_release);
    return first;
}

void Painter::upload_invalid_area() {
    Rect d;
    {
        std::lock_guard hold(dirty_lock_);
        if (!dirty_flag_.load(std::memory_order_relaxed)) return;
        d = dirty_;
        dirty_flag_.store(false, std::memory_order_relaxed);
    }
    ShadowScreen &screen = shadow_screen();
    std::lock_guard hold(screen.lock);
    constexpr int kBand = ShadowScreen::kBandRows;
    for (int y = d.top, next; y < d.bottom; y = next) { // band by band: each lies on its own
        next = std::min((y / kBand + 1) * kBand, d.bottom);
        SDL_Rect area{d.left, y, d.right - d.left, next - y};
        sdl.SDL_UpdateTexture(texture_, &area, screen.row(y) + d.left, kWidth * int(sizeof(Rgb)));
    }
    ++uploads;
}

// Where the renderer cannot invert, the caret takes the inverse of the pixel at its corner.
void Painter::draw_caret(const CaretBox &c) {
    if (!c.visible || c.width <= 0 || c.height <= 0) return;
    SDL_Rect box{c.x, c.y, c.width, c.height};
    if (caret_inverts_) {
        sdl.SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    } else {
        Rgb under = 0xFFFFFF;
        if (c.x >= 0 && c.x < kWidth && c.y >= 0 && c.y < kHeight) {
            ShadowScreen &screen = shadow_screen();
            std::lock_guard hold(screen.lock);
            under = screen.pixel(c.x, c.y);
        }
        Rgb inv = ~under & 0xFFFFFF;
        sdl.SDL_SetRenderDrawColor(renderer_, uint8_t(inv >> 16), uint8_t(inv >> 8), uint8_t(inv),
                                   255);
    }
    sdl.SDL_RenderFillRect(renderer_, &box);
}

void Painter::draw(const CaretBox &caret) {
    present_ = false;
    upload_invalid_area();
    sdl.SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    sdl.SDL_RenderClear(renderer_);
    SDL_Rect view{0, 0, std::min(client_w_, kWidth), std::min(client_h_, kHeight)};
    if (view.w > 0 && view.h > 0) sdl.SDL_RenderCopy(renderer_, texture_, &view, &view);
    draw_caret(caret);
    sdl.SDL_RenderPresent(renderer_);
    ++frames;
}

} // namespace zorb
