// Control structures: jumps, loops, conditionals, CASE and the DATA pointer.
#pragma once
#include <cstdint>

#include "core/executor.h"

namespace zorb {

// From the line at `line`: the position after the first line-initial t1 or t2, or closer, at
// depth 0; lines ending in `opener` nest. 0 when the end marker comes first.
uint32_t block_search(uint32_t line, uint8_t t1, uint8_t t2, uint8_t closer, uint8_t opener);
// The DATA token of the first DATA line at or after `line`, or 0 (the pointer is then left at
// the program's final CR, through `fallback`).
uint32_t next_data_line(uint32_t line, uint32_t *fallback);
// RESTORE alone.
void restore_data_pointer();

Flow statement_goto();
Flow statement_gosub();
Flow statement_return();
Flow statement_on();
Flow statement_for();
Flow statement_next();
Flow statement_repeat();
Flow statement_until();
Flow statement_while();
Flow statement_endwhile();
Flow statement_if();
Flow statement_case();
Flow statement_read();
Flow statement_restore();

} // namespace zorb
