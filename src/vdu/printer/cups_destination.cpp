// A CUPS destination as the printer: found by name (or the default one), its default resolution
// and paper read from the destination, and each job sent to it as a PDF document.
#include "services/files/files_errors.h"
#include "vdu/printer/printer_device.h"
#include "vdu/printer/printer_libraries.h"

namespace zorb {

namespace {

constexpr int kDefaultDpi = 600;

// Dots per inch from a resolution in either unit; 0 for one that makes no sense.
int dots_per_inch(int value, ipp_res_t units) {
    if (units == IPP_RES_PER_CM) value = int(value * 2.54 + 0.5);
    return value > 0 && value <= 10000 ? value : 0;
}

} // namespace

std::unique_ptr<PrinterDevice> PrinterDevice::open_cups(const char *name) {
    const CupsLibrary *c = cups_library();
    if (!c) return nullptr;
    cups_dest_t *dest = c->cupsGetNamedDest(CUPS_HTTP_DEFAULT, name, nullptr);
    if (!dest) return nullptr;
    std::unique_ptr<PrinterDevice> d(new PrinterDevice);
    d->dest_ = dest;
    d->info_ = c->cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (!d->info_) return nullptr;
    if (ipp_attribute_t *r =
            c->cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, d->info_, "printer-resolution")) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        int x = c->ippGetResolution(r, 0, &y, &units);
        d->dpi_x = dots_per_inch(x, units);
        d->dpi_y = dots_per_inch(y, units);
    }
    if (d->dpi_x == 0 || d->dpi_y == 0) d->dpi_x = d->dpi_y = kDefaultDpi;
    cups_size_t size{};
    if (c->cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, d->info_, 0, &size) && size.width > 0 &&
        size.length > 0)
        d->set_paper(size.width, size.length);
    else
        d->set_paper(kA4Width, kA4Height);
    return d;
}

// One job holding one PDF document; a job that cannot be completed is cancelled.
int PrinterDevice::send_to_cups(std::string_view pdf) {
    const CupsLibrary *c = cups_library();
    int job = 0;
    if (c->cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest_, info_, &job, kPrintJobName, 0, nullptr) >
        IPP_STATUS_OK_EVENTS_COMPLETE)
        return kErrDeviceFault;
    if (c->cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest_, info_, job, kPrintJobName,
                                 CUPS_FORMAT_PDF, 0, nullptr, 1) == HTTP_STATUS_CONTINUE) {
        bool written = c->cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) ==
                       HTTP_STATUS_CONTINUE;
        bool finished = c->cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest_, info_) <=
                        IPP_STATUS_OK_EVENTS_COMPLETE;
        if (written && finished) return 0;
    }
    c->cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest_, job);
    return kErrDeviceFault;
}

} // namespace zorb
