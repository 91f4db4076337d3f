// The headless host, for tests and pipes: keys from stdin typed on demand, the transcript on
// stdout, SIGINT as Escape, the screen written to ZORB_SCREEN at exit.
#pragma once
#include "host/host.h"

namespace zorb {

Host *make_headless_host();

} // namespace zorb
