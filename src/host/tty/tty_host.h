// The terminal host, for running text programs in a terminal (over SSH too): a full-screen view of
// the CharMap in ANSI colours, the raw keyboard decoded to the window's key codes, SIGINT as the
// Escape key, the 250 ms timer; the terminal is put back as it was at exit.
#pragma once
#include "host/host.h"

namespace zorb {

Host *make_tty_host();

} // namespace zorb
