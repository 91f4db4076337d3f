// A serial port's line settings: raw mode, what the device-control string names turned into
// termios, and the check that the line really took them.
#pragma once
#include <termios.h>

#include "services/serial/device_string.h"

namespace zorb {

// Raw bytes both ways, without touching the line settings: no echo, no line editing, no signals,
// no translation of CR and LF, modem status lines ignored, reads return as soon as a byte is there.
void make_raw(termios &t);

// Applies `s` to `t`. False when a setting has no termios form: a rate termios does not offer,
// 1.5 stop bits with more than 5 data bits or 2 with 5, rts=tg, dtr=hs, odsr=on, idsr=on.
// Linux pairs the two hardware handshakes, so octs=on or rts=hs turns on RTS/CTS both ways.
bool apply_settings(termios &t, const DeviceSettings &s);

// Configures the open port `fd` from the device name (prefix included): raw mode and the
// string's settings, then the DTR and RTS lines it names. False when the string is bad or the
// line refuses or silently drops a setting (mark parity on a UART without it, for one).
bool configure_port(int fd, const char *name);

} // namespace zorb
