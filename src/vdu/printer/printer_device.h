// The printer device that @prthdc% stands for: a directory that each job is written into as a
// PDF file (ZORB_PRINT_DIR), or a CUPS destination that each job is handed to; its resolution and
// paper; and the delivery of a finished job.
#pragma once
#include <cups/cups.h>

#include <memory>
#include <string>
#include <string_view>

namespace zorb {

class PrinterDevice {
  public:
    // The default printer: the directory ZORB_PRINT_DIR when that is set (600 dots per inch, A4),
    // else the default CUPS destination. nullptr when there is none, or cairo or libcups cannot
    // be loaded.
    static std::unique_ptr<PrinterDevice> open_default();
    // The CUPS destination of that name (UTF-8); nullptr when there is none.
    static std::unique_ptr<PrinterDevice> open_named(const char *name);
    ~PrinterDevice();
    PrinterDevice(const PrinterDevice &) = delete;
    PrinterDevice &operator=(const PrinterDevice &) = delete;

    // Hands over a finished job, a PDF document, as job number `job`: 0 when it is delivered,
    // else the file error it failed with (nothing is left behind then).
    int deliver(std::string_view pdf, unsigned job);

    int dpi_x = 600, dpi_y = 600;             // dots per inch
    int width = 0, height = 0;                // the page in printer pixels
    double paper_width = 0, paper_height = 0; // the paper in points, for the document

  private:
    // A4 in hundredths of millimetres: a directory printer's paper, and a destination's that
    // does not say.
    static constexpr int kA4Width = 21000, kA4Height = 29700;

    PrinterDevice() = default;
    // The paper in hundredths of millimetres at the resolution already set.
    void set_paper(int width_hmm, int height_hmm);
    static std::unique_ptr<PrinterDevice> open_cups(const char *name);
    int write_file(std::string_view pdf, unsigned job);
    int send_to_cups(std::string_view pdf);

    std::string directory_;       // for a directory printer
    cups_dest_t *dest_ = nullptr; // for a CUPS destination, with its information
    cups_dinfo_t *info_ = nullptr;
};

// Whether a default printer is there to be opened, by a check that loads nothing.
bool default_printer_configured();

// The name every job goes by.
inline constexpr const char *kPrintJobName = "Zorb BASIC output";

} // namespace zorb
