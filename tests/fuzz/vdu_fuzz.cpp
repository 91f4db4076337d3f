// Random byte streams into vdu_write. AddressSanitizer guards the canvas and the CharMap; the
// target itself checks that nothing else in the StaticArea or the Workspace changed, and that
// the mode's geometry and colours stay coherent whatever bytes follow VDU 17-22 and 23,22. An
// input whose first byte is odd runs in MODE 7 throughout (its mode changes left out), and must
// leave every pixel outside the teletext page as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/arena.h"
#include "fuzz_screen.h"
#include "vdu/canvas.h"
#include "vdu/teletext/teletext.h"
#include "vdu/vdu.h"

using namespace zorb;

namespace {
// The driver's own StaticArea fields: the print position (which moves with no printer too),
// VduVariables, then the queue and the screen metrics.
bool drivers_byte(size_t offset) {
    return (offset >= 560 && offset < 652) || (offset >= 768 && offset < 779) ||
           (offset >= 784 && offset < 800);
}

constexpr Rgb kOffPage = 0x010203;
constexpr Rect kRight{640, 0, ShadowScreen::kWidth, ShadowScreen::kHeight};
constexpr Rect kBelow{0, 500, 640, ShadowScreen::kHeight};

void enter_teletext() {
    vdu_write(22);
    vdu_write(7);
    ShadowScreen &screen = shadow_screen();
    screen.fill_rect(kRight, kOffPage);
    screen.fill_rect(kBelow, kOffPage);
}

// The byte that would start a mode change (VDU 22, VDU 23,22) becomes code 0, so that the page
// stays the only part of the image MODE 7 draws on.
uint8_t staying_in_teletext(uint8_t b) {
    const StaticArea &s = sa();
    bool mode_change = s.bytes_needed == 0 || (s.bytes_needed == 9 && s.pending_code == 23);
    return mode_change && b == 22 ? 0 : b;
}

bool off_page_untouched() {
    const ShadowScreen &screen = shadow_screen();
    for (const Rect &r : {kRight, kBelow})
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++)
                if (screen.pixel(x, y) != kOffPage) return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_screen_once();
    vdu_init();
    bool teletext = size > 0 && (data[0] & 1);
    if (teletext) enter_teletext();
    static uint8_t before_static[1024];
    static uint8_t before_workspace[kWorkspaceSize];
    std::memcpy(before_static, &sa(), sizeof before_static);
    std::memcpy(before_workspace, host(kMemoryBlockStart), kWorkspaceSize);
    for (size_t i = 0; i < size; i++) {
        try {
            vdu_write(teletext ? staying_in_teletext(data[i]) : data[i]);
        } catch (const BasicError &e) {
            if (e.number != kErrBadMode) std::abort(); // the only error the stream can raise
        }
    }
    // Whatever modes, user modes and colours the stream chose, the geometry stays usable (cells
    // of at least one pixel, a screen no larger than the image) and every colour number is one of
    // the mode's.
    const StaticArea &s = sa();
    const VduVariables &v = s.vdu;
    if (s.char_width < 1 || s.char_height < 1 || s.screen_width < 0 || s.screen_width > 1600 ||
        s.screen_height < 0 || s.screen_height > 1200)
        std::abort();
    if (v.text_fg > v.colour_mask || v.text_bg > v.colour_mask || v.gfx_fg_colour > v.colour_mask ||
        v.gfx_bg_colour > v.colour_mask)
        std::abort();
    const uint8_t *now = reinterpret_cast<const uint8_t *>(&sa());
    for (size_t i = 0; i < sizeof before_static; i++)
        if (now[i] != before_static[i] && !drivers_byte(i)) std::abort();
    // Only the UserCharacters table may change in the Workspace.
    uint32_t chars = kUserCharacters - kMemoryBlockStart;
    const uint8_t *ws = host(kMemoryBlockStart);
    if (std::memcmp(ws, before_workspace, chars) != 0 ||
        std::memcmp(ws + chars + 2048, before_workspace + chars + 2048,
                    kWorkspaceSize - chars - 2048) != 0)
        std::abort();
    if (teletext && !(teletext_active() && off_page_untouched())) std::abort();
    return 0;
}
