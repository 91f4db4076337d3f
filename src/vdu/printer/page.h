// The page of the open print job: each character placed on it in the font it was printed in, and
// the underlines of underlined fonts. When the job ends the page is drawn into a one-page PDF
// document at the device's paper size, one printer pixel being 1/dpi of an inch.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vdu/printer/printer_font.h"
#include "vdu/printer/printer_libraries.h"

namespace zorb {

class PrinterDevice;

class Page {
  public:
    // Character c with its cell's top-left corner at (x, y), `advance` wide, in printer pixels.
    // A cell wholly off the page leaves nothing on it.
    void place(const std::shared_ptr<PrinterFont> &font, uint8_t c, int32_t x, int32_t y,
               int advance, const PrinterDevice &device);
    // The page as a PDF document titled with the job's name; false when cairo fails.
    bool render(const PrinterDevice &device, std::string &pdf) const;

  private:
    struct Run { // characters in one font, in the order they were printed
        std::shared_ptr<PrinterFont> font;
        std::vector<cairo_glyph_t> glyphs;
    };
    struct Bar {
        double x, y, width, height;
    };
    std::vector<Run> runs_;
    std::vector<Bar> underlines_;
};

} // namespace zorb
