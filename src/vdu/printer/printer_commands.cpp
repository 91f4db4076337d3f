// *PRINTER, *PRINTERFONT and *MARGINS: a CUPS destination chosen by name, a font selected on the
// printer (which also resets the margins to the page's edges), and margins in millimetres.
#include "core/code_page.h"
#include "services/files/files_errors.h"
#include "services/star/star_hooks.h"
#include "vdu/driver.h"
#include "vdu/printer/print_job.h"
#include "vdu/printer/printer.h"

namespace zorb {

// A job open on the old printer is finished there first; an empty name names no printer. The print
// position stays as it was.
void select_printer(const char *name) {
    report_lost_page();
    Printer &p = g_printer;
    if (p.device && (p.page || print_state().print_job != 0)) form_feed();
    p.font.reset();
    print_state().printer_font = 0;
    p.default_font.reset();
    p.device.reset();
    set_printer_handle(0);
    std::unique_ptr<PrinterDevice> device =
        *name ? PrinterDevice::open_named(utf8_of(name).c_str()) : nullptr;
    std::shared_ptr<PrinterFont> font = device ? PrinterFont::open_default(*device) : nullptr;
    if (!font) raise_file_error(kErrNoSuchPrinter);
    p.device = std::move(device);
    p.default_font = std::move(font);
    set_printer_handle(kPrinterHandle);
    reset_print_metrics(*p.default_font, *p.device);
}

// `size` in points converts at the printer's vertical resolution; without one the font is a line
// high. With no printer the command does nothing.
void select_printer_font(const char *name, int size, int style) {
    report_lost_page();
    PrinterDevice *device = printer_device();
    if (!device) return;
    int64_t points = uint32_t(size);
    int64_t height = points ? -(points * 10 * device->dpi_y / 720)
                            : int64_t(print_metrics().printer_line_height);
    std::shared_ptr<PrinterFont> font;
    if (height >= -device->height && height <= device->height)
        font = PrinterFont::open(name, int(height), style, *device);
    if (!font) raise_file_error(kErrNoSuchFont);
    g_printer.font = std::move(font);
    print_state().printer_font = kPrinterFontHandle;
    reset_print_metrics(*g_printer.font, *device);
}

// A position outside the new margins moves to their top-left corner.
void set_printer_margins(int left, int bottom, int right, int top) {
    report_lost_page();
    PrinterDevice *device = printer_device();
    if (!device) return;
    auto pixels = [](int mm, int dpi) { return int32_t(int64_t(mm) * 10 * dpi / 254); };
    PrinterMetrics &m = print_metrics();
    m.printer_left = pixels(left, device->dpi_x);
    m.printer_top = pixels(top, device->dpi_y);
    m.printer_right = plus(device->width, -int64_t(pixels(right, device->dpi_x)));
    m.printer_bottom = plus(device->height, -int64_t(pixels(bottom, device->dpi_y)));
    PrinterState &s = print_state();
    if (s.print_x < m.printer_left || s.print_x >= m.printer_right || s.print_y < m.printer_top ||
        s.print_y >= m.printer_bottom) {
        s.print_x = m.printer_left;
        s.print_y = m.printer_top;
    }
}

} // namespace zorb
