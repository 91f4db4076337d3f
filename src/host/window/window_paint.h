// The window's picture: the ShadowScreen's invalid area uploaded to a texture once per frame, the
// visible part of the texture copied to the window, and the caret drawn over it inverted.
#pragma once
#include "services/system/sdl_library.h"

#include <atomic>
#include <mutex>

#include "host/host.h"

namespace zorb {

// The caret as the window draws it: a rectangle of the client area.
struct CaretBox {
    int x, y, width, height;
    bool visible;
};

class Painter {
  public:
    bool create(SDL_Window *window);

    // Any thread: part of the ShadowScreen changed. True when this starts a new invalid area, so
    // that the caller wakes the window thread once per frame, not once per character.
    bool invalidate(const Rect &r);
    // The picture must be presented again (exposed, resized, caret moved or blinked).
    void request_present() { present_ = true; }
    bool pending() const { return present_ || dirty_flag_.load(std::memory_order_acquire); }
    void set_client(int width, int height) {
        client_w_ = width, client_h_ = height;
        present_ = true;
    }
    // One frame: at most one upload of the invalid area, then the copy and the caret.
    void draw(const CaretBox &caret);

    unsigned long frames = 0, uploads = 0;

  private:
    void upload_invalid_area();
    void draw_caret(const CaretBox &caret);

    SDL_Renderer *renderer_ = nullptr;
    SDL_Texture *texture_ = nullptr;
    bool caret_inverts_ = false; // the renderer can invert what lies under the caret
    int client_w_ = 0, client_h_ = 0;
    bool present_ = false;

    std::mutex dirty_lock_;
    Rect dirty_{0, 0, 0, 0};
    std::atomic<bool> dirty_flag_{false};
};

} // namespace zorb
