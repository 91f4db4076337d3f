// Input and output redirected through channels: *OUTPUT / *OPT and *SPOOL on the way out of
// oswrch, *EXEC and *INPUT on the way into the key reader. `IoRedirect` holds the *INPUT channel
// in its low four bits and the *OUTPUT channel in its high four bits (0 = keyboard / screen).
#pragma once
#include <cstdint>

namespace zorb {

inline constexpr int kNotRedirected = -1;   // no channel stands in for the keyboard
inline constexpr int kNoRedirectedKey = -2; // the *INPUT channel has nothing waiting

// oswrch, before the VDU driver: true when *OUTPUT sent the byte to its channel instead.
bool redirect_output(uint8_t b);
// oswrch, after the byte went out: the copy for the *SPOOL file, if one is open.
void spool_output(uint8_t b);
// read_key, before the keyboard: the next byte of the *EXEC file (closed at its end), else the
// next byte of the *INPUT channel, else kNotRedirected.
int redirected_input_key();
// poll_key, before the keyboard: kNotRedirected without an *INPUT channel; else its next byte
// when EXT# of it is not 0, or kNoRedirectedKey.
int polled_input_key();
// Escape ends an *EXEC file: closes the channel and clears `ExecChannel`.
void close_exec_channel();

} // namespace zorb
