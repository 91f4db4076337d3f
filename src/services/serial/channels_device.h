// Serial devices on channels 1-4 (COM1: to COM4:). Not connected yet: opening one returns 0, and
// every operation on channels 1-4 finds a free slot and reports "Invalid channel".
#pragma once
#include <cstdint>

namespace zorb {

// Opens the device whose prepared name has ":" as its fifth character: channel 1-4, or 0.
int open_device(char *name);
int device_bget(int c);
void device_bput(int c, uint8_t b);
int32_t device_ext(int c);
void close_device(int c);

} // namespace zorb
