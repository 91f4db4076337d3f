// Printer fonts: found and measured through the named-font code at the printer's resolution; the
// face cairo draws with is opened from the same file, emboldened or slanted as the named font is.
#include "vdu/printer/printer_font.h"

#include "vdu/fonts/font_libraries.h"
#include "vdu/printer/printer_device.h"

namespace zorb {

std::shared_ptr<PrinterFont> PrinterFont::open(const char *name, int height, int style,
                                               const PrinterDevice &device) {
    std::unique_ptr<NamedFont> named = NamedFont::open(name, height, style, device.height);
    if (!named) return nullptr;
    std::shared_ptr<PrinterFont> font(new PrinterFont);
    font->named_ = std::move(named);
    font->x_scale_ = double(device.dpi_x) / device.dpi_y;
    return font;
}

std::shared_ptr<PrinterFont> PrinterFont::open_default(const PrinterDevice &device) {
    return open("Liberation Mono", -(10 * 10 * device.dpi_y / 720), 0, device);
}

PrinterFont::~PrinterFont() {
    if (face_) cairo_library()->cairo_font_face_destroy(face_);
}

cairo_font_face_t *PrinterFont::cairo_face() {
    if (face_) return face_;
    const FontLibraries *l = font_libraries();
    const CairoLibrary *c = cairo_library();
    FcPattern *p = l->FcPatternCreate();
    l->FcPatternAddString(p, FC_FILE, reinterpret_cast<const FcChar8 *>(named_->file().c_str()));
    l->FcPatternAddInteger(p, FC_INDEX, named_->face_index());
    face_ = c->cairo_ft_font_face_create_for_pattern(p);
    l->FcPatternDestroy(p);
    unsigned synthesize = (named_->emboldened() ? CAIRO_FT_SYNTHESIZE_BOLD : 0) |
                          (named_->slanted() ? CAIRO_FT_SYNTHESIZE_OBLIQUE : 0);
    if (face_ && synthesize) c->cairo_ft_font_face_set_synthesize(face_, synthesize);
    return face_;
}

} // namespace zorb
