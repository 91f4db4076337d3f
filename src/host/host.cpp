// The default parts of the host interface.
#include "host/host.h"

#include <cstdio>

namespace zorb {

Host *g_host = nullptr;

void Host::message_box(const char *text) { std::fprintf(stderr, "%s\n", text); }

} // namespace zorb
