// Placeholder intake until the text driver lands: characters to the transcript, LF as a newline.
#include "host/host.h"
#include "vdu/vdu.h"

namespace zorb {

void vdu_write(uint8_t b) {
    if (!g_host) return;
    if (b >= 32) g_host->drew_char(b);
    else if (b == 10) g_host->drew_newline();
}

void vdu_init() {}
void vdu_abandon_sequence() {}

} // namespace zorb
