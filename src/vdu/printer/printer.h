// The printer as the VDU driver and the run see it: printer echo's characters and control codes,
// the printer found at start-up, and the last job finished as the run ends. The star commands'
// part (*PRINTER, *PRINTERFONT, *MARGINS) is declared in services/star/star_hooks.h.
#pragma once
#include <cstdint>

namespace zorb {

// What @prthdc% and `printer_font` hold while there is a printer, and a font selected for it.
inline constexpr int32_t kPrinterHandle = 5;
inline constexpr int32_t kPrinterFontHandle = 6;

// The window was created: @prthdc% tells whether a printer is there, by a check that loads
// nothing (ZORB_PRINT_DIR set, or a CUPS server's socket present). The printer itself, its
// libraries and its metrics are opened when it is first used.
void printer_start();
// VDU 2: the printer is about to be used; opening it now sets PrinterMetrics before anything is
// printed.
void printer_echo_on();
// One character at the print position, and one control code acting on the printer.
void print_char_out(uint8_t c);
void print_control(uint8_t code);
// The run ends: the open job is finished and the printer's fonts and device are released.
// Returns the file error of a page that could not be written and was not yet reported, else 0.
int end_printing();

} // namespace zorb
