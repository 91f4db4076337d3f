// Reading keys for GET, INKEY, the line editor and the stopped state.
#pragma once

namespace zorb {

// The next key, waiting for one; 27 when Escape is pending (it stays pending).
int read_key();
// A key within n centiseconds, or -1.
int inkey(int centiseconds);

} // namespace zorb
