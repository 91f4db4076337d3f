// Placing characters on the page, and drawing it through cairo's PDF surface.
#include "vdu/printer/page.h"

#include <new>

#include "vdu/printer/printer_device.h"

namespace zorb {

void Page::place(const std::shared_ptr<PrinterFont> &font, uint8_t c, int32_t x, int32_t y,
                 int advance, const PrinterDevice &device) {
    const NamedFont &named = font->named();
    // The right edge counts a negative advance as 0 and is summed in 64 bits, so x + advance
    // cannot overflow; with x = -10 and advance 24, right is 14 and the partly visible cell is
    // kept.
    int64_t right = int64_t(x) + (advance > 0 ? advance : 0);
    int64_t bottom = int64_t(y) + named.font().height;
    if (right < 0 || x >= device.width || bottom < 0 || y >= device.height) return;
    // A run ends whenever the font object changes, so the runs keep print order and render sets
    // the face and matrix once per run rather than once per glyph.
    if (runs_.empty() || runs_.back().font != font) runs_.push_back(Run{font, {}});
    // Cairo places a glyph by its baseline, so the cell's top y is moved down by the font's
    // ascent.
    runs_.back().glyphs.push_back(
        cairo_glyph_t{named.glyph_index(c), double(x), double(int64_t(y) + named.ascent())});
    if (named.underline_height() > 0)
        underlines_.push_back(Bar{double(x), double(int64_t(y) + named.underline_top()),
                                  double(advance), double(named.underline_height())});
}

namespace {

// Cairo's write callback grows the std::string passed as its closure; a failed allocation becomes
// a cairo status rather than an exception thrown through the C library.
cairo_status_t append(void *to, const unsigned char *data, unsigned int length) {
    try {
        static_cast<std::string *>(to)->append(reinterpret_cast<const char *>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc &) {
        return CAIRO_STATUS_NO_MEMORY;
    }
}

} // namespace

bool Page::render(const PrinterDevice &device, std::string &pdf) const {
    const CairoLibrary &c = *cairo_library();
    pdf.clear();
    cairo_surface_t *surface = c.cairo_pdf_surface_create_for_stream(
        append, &pdf, device.paper_width, device.paper_height);
    c.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, kPrintJobName);
    cairo_t *cr = c.cairo_create(surface);
    // Printer pixels become points: at 600 dpi one pixel is 72/600 = 0.12 point.
    c.cairo_scale(cr, 72.0 / device.dpi_x, 72.0 / device.dpi_y);
    c.cairo_set_source_rgb(cr, 0, 0, 0);
    for (const Run &run : runs_) {
        const NamedFont &named = run.font->named();
        cairo_matrix_t size;
        // The em is in vertical pixels, so the width is multiplied by x_scale; at 600 by 300 dpi a
        // 40-pixel em becomes 80 horizontal pixels, keeping the glyphs' shape.
        c.cairo_matrix_init_scale(&size, named.em() * run.font->x_scale(), named.em());
        c.cairo_set_font_face(cr, run.font->cairo_face());
        c.cairo_set_font_matrix(cr, &size);
        c.cairo_show_glyphs(cr, run.glyphs.data(), int(run.glyphs.size()));
    }
    for (const Bar &b : underlines_)
        c.cairo_rectangle(cr, b.x, b.y, b.width, b.height);
    // One fill draws every underline bar at once, in the same black.
    c.cairo_fill(cr);
    c.cairo_show_page(cr);
    c.cairo_destroy(cr);
    // Finishing flushes the PDF through append, so the status read next includes any write
    // failure.
    c.cairo_surface_finish(surface);
    bool written = c.cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    c.cairo_surface_destroy(surface);
    return written;
}

} // namespace zorb
