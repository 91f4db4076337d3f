// Printer output: the print position moved by characters and control codes inside the margins,
// jobs opened by the first character (or a form feed) and ended by each form feed, by a line feed
// past the bottom margin and by the end of the run; each job is one page. A page that cannot be
// written is reported at the next printer call, or as the run ends.
#include "vdu/printer/printer.h"

#include "core/arena.h"
#include "services/files/files_errors.h"
#include "values/system_variables.h"
#include "vdu/driver.h"
#include "vdu/printer/print_job.h"

namespace zorb {

Printer g_printer;

namespace {

uint8_t *handle_slot() {
    static uint32_t slot = 0;
    if (slot == 0) slot = system_variable_slot("prthdc%");
    return slot ? host(slot) : nullptr;
}

// The open job's page goes to the device; a failure is kept until it can be reported.
void deliver_page() {
    Printer &p = g_printer;
    std::string pdf;
    int error = p.page->render(*p.device, pdf) ? p.device->deliver(pdf, p.job) : kErrDeviceFault;
    p.page.reset();
    if (error != 0 && p.lost == 0) p.lost = error;
}

// The page is opened with the job; a program that wrote `print_job` itself may have left either
// without the other, and an orphaned page is delivered rather than lost.
void open_job() {
    Printer &p = g_printer;
    PrinterState &s = print_state();
    if (s.print_job == 0) {
        if (p.page) deliver_page();
        s.print_job = int32_t(++p.job);
        s.print_x = print_metrics().printer_left;
        s.print_y = print_metrics().printer_top;
    }
    if (!p.page) p.page = std::make_unique<Page>();
}

// Past the bottom margin the page ends, when there is one: line feeds with no job open only move
// the position, which the next job starts again at the top.
void line_feed() {
    PrinterState &s = print_state();
    const PrinterMetrics &m = print_metrics();
    s.print_y = plus(s.print_y, m.printer_line_height);
    if (int64_t(s.print_y) + m.printer_line_height > m.printer_bottom && s.print_job != 0)
        form_feed();
}

void wrap() {
    PrinterState &s = print_state();
    const PrinterMetrics &m = print_metrics();
    if (int64_t(s.print_x) + m.printer_char_width <= m.printer_right) return;
    s.print_x = m.printer_left;
    line_feed();
}

void line_up() {
    PrinterState &s = print_state();
    const PrinterMetrics &m = print_metrics();
    int64_t y = int64_t(s.print_y) - m.printer_line_height;
    s.print_y = int32_t(y < m.printer_top ? m.printer_top : y);
}

void back_one() {
    PrinterState &s = print_state();
    const PrinterMetrics &m = print_metrics();
    s.print_x = plus(s.print_x, -int64_t(m.printer_char_width));
    if (s.print_x >= m.printer_left) return;
    s.print_x =
        int32_t((int64_t(cells(m.printer_right, m.printer_char_width)) - 1) * m.printer_char_width);
    line_up();
}

} // namespace

int32_t printer_handle() {
    uint8_t *slot = handle_slot();
    return slot ? int32_t(load_u32(slot)) : 0;
}

void set_printer_handle(int32_t handle) {
    if (uint8_t *slot = handle_slot()) store_u32(slot, uint32_t(handle));
}

void reset_print_metrics(const PrinterFont &font, const PrinterDevice &device) {
    print_metrics() =
        PrinterMetrics{font.char_width(), font.line_height(), 0, device.width, 0, device.height};
}

// The default printer's metrics have margins of one centimetre.
PrinterDevice *printer_device() {
    Printer &p = g_printer;
    if (printer_handle() == 0) return nullptr;
    if (p.device) return p.device.get();
    p.device = PrinterDevice::open_default();
    if (p.device) p.default_font = PrinterFont::open_default(*p.device);
    if (!p.default_font) {
        p.device.reset();
        set_printer_handle(0);
        return nullptr;
    }
    const PrinterDevice &d = *p.device;
    reset_print_metrics(*p.default_font, d);
    PrinterMetrics &m = print_metrics();
    int32_t across = d.dpi_x * 1000 / 2540, down = d.dpi_y * 1000 / 2540;
    m.printer_left = across;
    m.printer_right = d.width - across;
    m.printer_top = down;
    m.printer_bottom = d.height - down;
    return p.device.get();
}

void report_lost_page() {
    if (int error = g_printer.lost) {
        g_printer.lost = 0;
        raise_file_error(error);
    }
}

void form_feed() {
    if (!printer_device()) return;
    open_job();
    deliver_page();
    print_state().print_job = 0;
}

void printer_start() {
    g_printer = Printer{};
    set_printer_handle(default_printer_configured() ? kPrinterHandle : 0);
    print_metrics() = PrinterMetrics{};
}

void printer_echo_on() {
    report_lost_page();
    printer_device();
}

// The character's own width in a font that *PRINTERFONT selected, else the printer's cell.
void print_char_out(uint8_t c) {
    report_lost_page();
    PrinterDevice *device = printer_device();
    if (!device) return;
    Printer &p = g_printer;
    open_job();
    PrinterState &s = print_state();
    bool own_font = s.printer_font != 0;
    const std::shared_ptr<PrinterFont> &font = own_font && p.font ? p.font : p.default_font;
    int advance = own_font ? font->advance(c) : print_metrics().printer_char_width;
    p.page->place(font, c, s.print_x, s.print_y, advance, *device);
    s.print_x = plus(s.print_x, advance);
    wrap();
}

void print_control(uint8_t code) {
    report_lost_page();
    printer_device(); // the metrics the codes move by
    PrinterState &s = print_state();
    const PrinterMetrics &m = print_metrics();
    switch (code) {
    case 8: back_one(); break;
    case 9:
        s.print_x = plus(s.print_x, m.printer_char_width);
        wrap();
        break;
    case 10: line_feed(); break;
    case 11: line_up(); break;
    case 12: form_feed(); break;
    case 13: s.print_x = m.printer_left; break;
    case 30:
        s.print_x = m.printer_left;
        s.print_y = m.printer_top;
        break;
    default: print_char_out(code);
    }
}

int end_printing() {
    Printer &p = g_printer;
    if (p.device && (p.page || print_state().print_job != 0)) {
        open_job();
        deliver_page();
        print_state().print_job = 0;
    }
    int lost = p.lost;
    p = Printer{};
    print_state().printer_font = 0;
    return lost;
}

} // namespace zorb
