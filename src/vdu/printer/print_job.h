// What the printer's files share: the device that @prthdc% stands for, the fonts in use on it, and
// the open job's page.
#pragma once
#include <memory>

#include "core/static_area.h"
#include "vdu/printer/page.h"
#include "vdu/printer/printer_device.h"
#include "vdu/printer/printer_font.h"

namespace zorb {

struct Printer {
    std::unique_ptr<PrinterDevice> device;
    std::shared_ptr<PrinterFont> default_font; // the device's own
    std::shared_ptr<PrinterFont> font;         // selected by *PRINTERFONT
    std::unique_ptr<Page> page;                // of the open job
    unsigned job = 0;                          // the open job's number, the last one when none
    int lost = 0; // the file error of a page that could not be written, until it is reported
};
extern Printer g_printer;

inline PrinterState &print_state() { return sa().printer_state; }
inline PrinterMetrics &print_metrics() { return sa().printer_metrics; }

// @prthdc%, and its change (nothing happens before the system variables are built).
int32_t printer_handle();
void set_printer_handle(int32_t handle);
// The device, opened on first use as the default printer; nullptr when @prthdc% is 0, or when
// the default printer cannot be opened (@prthdc% then becomes 0).
PrinterDevice *printer_device();
// Raises the error of a page lost since the last printer call.
void report_lost_page();
// Code 12: ends the page and its job, opening one first when none is open.
void form_feed();
// PrinterMetrics from a font: its cell, and margins at the page's edges.
void reset_print_metrics(const PrinterFont &font, const PrinterDevice &device);

} // namespace zorb
