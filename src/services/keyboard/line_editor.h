// The line editor behind INPUT: `read_line` edits one line in a 256-byte buffer, echoing it.
#pragma once
#include <cstdint>

namespace zorb {

// Fills `buffer` with one line ended by 13; the line's length is returned.
uint32_t read_line(uint8_t *buffer);

} // namespace zorb
