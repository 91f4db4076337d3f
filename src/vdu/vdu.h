// The VDU driver's entries: the byte stream and the driver's start-up state.
#pragma once
#include <cstdint>

namespace zorb {

// Consumes one byte of the VDU stream (interpreter thread only).
void vdu_write(uint8_t b);
// Puts the driver into its state at interpreter start.
void vdu_init();
// Abandons a partly received control sequence.
void vdu_abandon_sequence();

} // namespace zorb
