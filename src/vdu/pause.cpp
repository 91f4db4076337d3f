// Defaults for the pause keys until the keyboard answers: nothing ever holds output.
#include "vdu/pause.h"

namespace zorb {

__attribute__((weak)) int read_key_for_pause() { return 0; }
__attribute__((weak)) bool output_hold_keys_down() { return false; }

} // namespace zorb
