// What programs read back from the driver: POS, VPOS, the character under the cursor (osbyte) and
// character patterns (osword).
#include <cstring>

#include "vdu/charmap.h"
#include "vdu/driver.h"
#include "vdu/font.h"
#include "vdu/teletext/teletext.h"
#include "vdu/vdu.h"

namespace zorb {

int32_t vdu_pos() {
    const VduVariables &v = vdu();
    return int32_t(cells(plus(v.text_x, -int64_t(v.text_left)), sa().char_width));
}

int32_t vdu_vpos() {
    const VduVariables &v = vdu();
    return int32_t(cells(plus(v.text_y, -int64_t(v.text_top)), sa().char_height));
}

uint32_t osbyte() {
    const uint8_t *cell = char_map_cell(vdu().text_x, vdu().text_y);
    if (!cell) return 0;
    return uint32_t(teletext_active() ? teletext_read_back(*cell) : *cell) << 8;
}

// A redefined character's own pattern, else the built-in one below 128, else the (blank)
// UserCharacters pattern.
void osword(uint8_t *block) {
    uint8_t c = block[0];
    const uint8_t *pattern = !redefined(c) && c < 128 ? kOswordFont[c] : user_pattern(c);
    std::memcpy(block + 1, pattern, 8);
}

} // namespace zorb
