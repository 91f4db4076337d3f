// MOUSE x, y, b; MOUSE ON [n]; MOUSE OFF. The position is read before any variable is parsed, so
// the three values belong to one moment.
#include "services/keyboard/mouse.h"

#include "core/text.h"
#include "core/tokens.h"
#include "host/host.h"
#include "host/requests.h"
#include "values/eval.h"
#include "values/system_variables.h"
#include "values/variables.h"

namespace zorb {

namespace {

constexpr int kVkLeftButton = 1, kVkRightButton = 2, kVkMiddleButton = 4;

// Which offsets from the arrow name a system cursor.
constexpr bool system_cursor(int offset) {
    return offset <= 4 || (offset >= 128 && offset <= 139 && offset != 135);
}

void set_pointer_shape(int32_t handle) {
    poke32(system_variable_slot("hcsr%"), uint32_t(handle));
    send_request(RequestKind::PointerShape);
}

bool button(int vk) { return g_host && g_host->key_down(vk); }

void assign_integer(int32_t value) {
    VarRef v;
    if (!variable_reference(v, true)) raise_error(kErrBadMouseVariable);
    if ((v.type & kSlotArray) || v.type >= kSlotString) raise_error(kErrBadMouseVariable);
    store_number(v.addr, v.type, make_int(value));
}

// Graphics units, two to a pixel, y upwards from the bottom row, relative to the origin.
Flow mouse_position() {
    const StaticArea &s = sa();
    Point p = g_host ? g_host->pointer() : Point{0, 0};
    int32_t x = int32_t(2 * int64_t(p.x) - s.vdu.origin_x);
    int32_t y = int32_t(2 * (int64_t(s.screen_height) - 1 - p.y) - s.vdu.origin_y);
    int32_t b = 4 * button(kVkLeftButton) + 2 * button(kVkMiddleButton) + button(kVkRightButton);
    skip_spaces();
    assign_integer(x);
    require_comma();
    skip_spaces();
    assign_integer(y);
    require_comma();
    skip_spaces();
    assign_integer(b);
    return Flow::After;
}

} // namespace

Flow statement_mouse() {
    skip_spaces();
    if (*g_p == kTokOff) {
        ++g_p;
        set_pointer_shape(0);
        return Flow::After;
    }
    if (*g_p != kTokOn) return mouse_position();
    ++g_p;
    int offset = at_statement_end() ? 0 : evaluate_integer() & 255;
    set_pointer_shape(system_cursor(offset) ? kArrowCursor + offset : 0);
    return Flow::After;
}

} // namespace zorb
