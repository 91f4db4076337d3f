// SOUND and ENVELOPE, and the sound work other statements ask for (ADVAL's queue counts, Escape).
#pragma once
#include <cstdint>

#include "core/executor.h"

namespace zorb {

Flow statement_sound();
Flow statement_envelope();

// Free bytes in queue q (0-3): 16 when empty, 0 when full.
int32_t sound_queue_free(int q);

} // namespace zorb
