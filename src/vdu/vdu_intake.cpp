// Placeholder intake until the text driver lands: characters to the transcript, LF as a newline.
#include <cstring>

#include "core/static_area.h"
#include "host/host.h"
#include "vdu/vdu.h"

namespace zorb {

void vdu_write(uint8_t b) {
    if (!g_host) return;
    if (b >= 32) g_host->drew_char(b);
    else if (b == 10) g_host->drew_newline();
}

static uint8_t g_char_map[kCharMapColumns * kCharMapRows];

void vdu_init() {}
void vdu_create_screen(int width, int height) {
    StaticArea &s = sa();
    s.screen_width = width;
    s.screen_height = height;
    s.char_width = 8;
    s.char_height = 16;
    std::memset(g_char_map, ' ', sizeof g_char_map);
}
const uint8_t *vdu_char_map() { return g_char_map; }
void vdu_abandon_sequence() {}

} // namespace zorb
