// Reading keys for GET, INKEY, the line editor and the stopped state: *EXEC and *INPUT in place of
// the keyboard, function-key strings, the KeyBuffer, and key scans through the host.
#pragma once
#include <cstdint>

namespace zorb {

inline constexpr int kNoKey = -1;

// The next key without waiting: from the *INPUT channel, the function-key string being delivered,
// or the KeyBuffer (expanded through the KeyStrings page); kNoKey when there is none.
int poll_key();
// The next key, waiting for one; 27 when Escape is pending (it stays pending).
int read_key();
// n >= 0: a key within n centiseconds, else kNoKey; 27 when Escape is pending.
// n < 0: a key scan: -1 while the key numbered by n's low byte is held down, 0 while it is not,
// 87 for the low bytes 0-127 (numbers -129 to -256).
int inkey(int32_t n);

// The evaluator's entries for ADVAL, TIME and TIME$.
void register_keyboard_functions();

} // namespace zorb
