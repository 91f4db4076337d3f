// The caret: created when the window gains the focus and on every refresh request, its shape and
// place read from the VDU driver's variables, shown only when caret_top allows it, blinking. It
// is drawn over the picture, so the ShadowScreen never holds it.
#include <atomic>

#include "core/static_area.h"
#include "host/window/input_state.h"
#include "host/window/window_state.h"
#include "services/keyboard/clock.h"

namespace zorb {

namespace {

constexpr uint32_t kBlinkMs = 530;

// The interpreter may be writing these while the window reads them.
template <typename T> T shared(T &field) {
    return std::atomic_ref<T>(field).load(std::memory_order_relaxed);
}

// The caret goes to the text cursor, top row caret_top; a move restarts the blink.
void place(WindowState &w) {
    VduVariables &v = sa().vdu;
    int x = shared(v.text_x), y = shared(v.text_y) + shared(v.caret_top);
    Caret &c = w.caret;
    if (x == c.x && y == c.y) return;
    c.x = x, c.y = y;
    c.blink_on = true;
    c.next_blink = tick_count_ms() + kBlinkMs;
    if (c.shown) w.painter.request_present();
}

} // namespace

void refresh_caret(WindowState &w) {
    if (!w.focus) return;
    VduVariables &v = sa().vdu;
    Caret &c = w.caret;
    uint8_t top = shared(v.caret_top);
    c.exists = true;
    c.width = shared(sa().char_width);
    c.height = int(shared(v.caret_bottom)) - int(top);
    c.shown = top <= 31;
    c.x = c.y = -1 << 30; // placed anew below
    place(w);
    w.painter.request_present();
}

void move_caret(WindowState &w) {
    if (w.focus && w.caret.exists) place(w);
}

void focus_changed(WindowState &w, bool gained) {
    w.focus = gained;
    if (gained) {
        refresh_caret(w);
        return;
    }
    w.caret.exists = false;
    w.painter.request_present();
    release_all_keys(); // keys let go elsewhere are never reported to us
}

void blink_caret(WindowState &w, uint32_t now) {
    Caret &c = w.caret;
    if (!c.exists || !c.shown || int32_t(now - c.next_blink) < 0) return;
    c.blink_on = !c.blink_on;
    c.next_blink = now + kBlinkMs;
    w.painter.request_present();
}

CaretBox caret_box(const WindowState &w) {
    const Caret &c = w.caret;
    return {c.x, c.y, c.width, c.height, c.exists && c.shown && c.blink_on};
}

} // namespace zorb
