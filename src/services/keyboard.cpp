// Key reading: the KeyBuffer polled in 10 ms sleeps, with the Escape check between them.
#include "services/keyboard.h"

#include "core/interpreter.h"
#include "host/host.h"
#include "host/keys.h"
#include "services/clock.h"

namespace zorb {

static int poll_key() { return key_remove(); }

int read_key() {
    for (;;) {
        int k = poll_key();
        if (k >= 0) return k;
        if (g_host) g_host->want_key(true);
        // The second poll after the sleep takes a key that arrived during it, before the Escape
        // check can turn the wait into 27.
        interpreter_sleep(10);
        k = poll_key();
        if (k >= 0) return k;
        if (quick_check()) return 27;
    }
}

int inkey(int centiseconds) {
    // For example, 50 centiseconds gives a deadline 500 ms ahead.
    uint32_t deadline = tick_count_ms() + 10u * uint32_t(centiseconds);
    for (;;) {
        int k = poll_key();
        if (k >= 0) return k;
        // Comparing the signed difference keeps the test correct when the tick count wraps at 2^32
        // between now and the deadline.
        if (int32_t(tick_count_ms() - deadline) >= 0) return -1;
        if (g_host) g_host->want_key(false);
        interpreter_sleep(10);
        if (quick_check()) return 27;
    }
}

} // namespace zorb
