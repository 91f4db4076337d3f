// The window host: the program's output window on SDL2, its keyboard, mouse, timer and clipboard.
#pragma once
#include "host/host.h"

namespace zorb {

Host *make_window_host();
// Whether a display is there: SDL's video starts (and stays started for the window host).
bool window_host_available();

} // namespace zorb
