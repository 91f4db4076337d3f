// The evaluator's entries for ADVAL, TIME and TIME$.
#include <cstring>

#include "core/arena.h"
#include "core/text.h"
#include "core/tokens.h"
#include "services/keyboard/clock.h"
#include "services/keyboard/keyboard.h"
#include "services/keyboard/time_string.h"
#include "services/sound/sound_statements.h"
#include "values/eval.h"

namespace zorb {

namespace {

// No joystick is read here: every element is that of the zeroed record a failed read leaves.
// Negative numbers count free space: -1 to -4 the KeyBuffer, below that the sound queues.
Value fn_adval() {
    int32_t n = factor_integer();
    if (n >= 0) return int_value(0);
    const StaticArea &s = sa();
    if (n >= -4) return int_value(uint8_t(s.key_read - s.key_write - 1));
    return int_value(sound_queue_free((-n - 5) & 3));
}

Value fn_time() {
    if (*g_p != '$') return int_value(int32_t(time_value()));
    ++g_p;
    format_time_string(local_time_now(), reinterpret_cast<char *>(host(kStringAccumulator)));
    return string_value(kStringAccumulator, kTimeStringLength);
}

} // namespace

void register_keyboard_functions() {
    function_entry(kTokAdval) = fn_adval;
    function_entry(kTokTimeFn) = fn_time;
}

} // namespace zorb
