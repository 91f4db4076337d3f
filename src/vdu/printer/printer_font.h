// A font on the printer: a named font at the printer's resolution, whose measures place the
// characters, and the same face handed to cairo to draw them.
#pragma once
#include <cstdint>
#include <memory>

#include "vdu/fonts/named_font.h"
#include "vdu/printer/printer_libraries.h"

namespace zorb {

class PrinterDevice;

class PrinterFont {
  public:
    // `height` in the device's vertical pixels, as NamedFont::open takes it: a cell height when
    // positive, an em when negative. nullptr when there is no such font or it is taller than the
    // page.
    static std::shared_ptr<PrinterFont> open(const char *name, int height, int style,
                                             const PrinterDevice &device);
    // The printer's own font: 10-point Liberation Mono.
    static std::shared_ptr<PrinterFont> open_default(const PrinterDevice &device);
    ~PrinterFont();
    PrinterFont(const PrinterFont &) = delete;
    PrinterFont &operator=(const PrinterFont &) = delete;

    // In the device's pixels, horizontal ones across (a device may have more of them per inch
    // than vertical ones).
    int char_width() const { return across(named_->font().width); }
    int line_height() const { return named_->font().height + named_->external_leading(); }
    int advance(uint8_t c) { return across(named_->advance(c)); }
    const NamedFont &named() const { return *named_; }
    double x_scale() const { return x_scale_; }
    // The face for cairo, made on first use; nullptr when cairo cannot make it.
    cairo_font_face_t *cairo_face();

  private:
    PrinterFont() = default;
    int across(int pixels) const { return int(pixels * x_scale_ + 0.5); }

    std::unique_ptr<NamedFont> named_;
    double x_scale_ = 1;
    cairo_font_face_t *face_ = nullptr;
};

} // namespace zorb
