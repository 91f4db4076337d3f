// Serial devices on channels 1-4: COM1: to COM4: are the ports /dev/ttyS0-3, or the paths in
// ZORB_COM1-ZORB_COM4, opened for this process alone in raw mode.
#pragma once
#include <cstdint>

namespace zorb {

// Opens the device whose prepared name has ":" as its fifth character: channel 1-4, or 0 when the
// name is not COM1: to COM4: or the port cannot be opened or configured. With four devices open,
// "Too many open files".
int open_device(char *name);
// One byte each way, waiting until it has moved; Escape or the window's close abandons the wait
// (a read then gives 0).
int device_bget(int c);
void device_bput(int c, uint8_t b);
// The number of bytes waiting to be read.
int32_t device_ext(int c);
void close_device(int c);

} // namespace zorb
