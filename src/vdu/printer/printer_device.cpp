// Which printer there is, its page in printer pixels and in points, and where finished jobs go.
#include "vdu/printer/printer_device.h"

#include <unistd.h>

#include <cstdlib>

#include "vdu/printer/printer_libraries.h"

namespace zorb {

namespace {

const char *print_directory() {
    const char *d = std::getenv("ZORB_PRINT_DIR");
    return d && *d ? d : nullptr;
}

} // namespace

bool default_printer_configured() {
    if (print_directory()) return true;
    // libcups asks CUPS_SERVER first (a socket's path or a host name), then the local socket.
    const char *server = std::getenv("CUPS_SERVER");
    if (server && *server) return *server != '/' || access(server, F_OK) == 0;
    return access("/run/cups/cups.sock", F_OK) == 0 || access("/var/run/cups/cups.sock", F_OK) == 0;
}

std::unique_ptr<PrinterDevice> PrinterDevice::open_default() {
    if (!cairo_library()) return nullptr;
    const char *directory = print_directory();
    if (!directory) return open_cups(nullptr);
    std::unique_ptr<PrinterDevice> d(new PrinterDevice);
    d->directory_ = directory;
    d->set_paper(kA4Width, kA4Height);
    return d;
}

std::unique_ptr<PrinterDevice> PrinterDevice::open_named(const char *name) {
    if (!cairo_library()) return nullptr;
    return open_cups(name);
}

PrinterDevice::~PrinterDevice() {
    if (const CupsLibrary *c = dest_ ? cups_library() : nullptr) {
        if (info_) c->cupsFreeDestInfo(info_);
        c->cupsFreeDests(1, dest_);
    }
}

// Whole printer pixels on the paper, as the printing system counts the page.
void PrinterDevice::set_paper(int width_hmm, int height_hmm) {
    width = int(int64_t(width_hmm) * dpi_x / 2540);
    height = int(int64_t(height_hmm) * dpi_y / 2540);
    paper_width = width_hmm * 72.0 / 2540;
    paper_height = height_hmm * 72.0 / 2540;
}

int PrinterDevice::deliver(std::string_view pdf, unsigned job) {
    return dest_ ? send_to_cups(pdf) : write_file(pdf, job);
}

} // namespace zorb
