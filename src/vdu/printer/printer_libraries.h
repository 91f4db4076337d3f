// cairo and libcups, loaded when the printer is first used: a program that never prints loads
// neither, and one that prints to a directory never loads libcups. cairo draws the pages through
// its PDF surface; libcups hands jobs to a CUPS destination.
#pragma once
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

namespace zorb {

// Each cairo function the printer calls, listed once. The list expands here into members of
// CairoLibrary and, where the library is loaded, into name and slot pairs, so one name added here
// is both declared and looked up. Each name must be a function declared in the cairo headers
// included above, because its member's type comes from that declaration.
#define ZORB_CAIRO_FUNCTIONS(X)                                                                    \
    X(cairo_pdf_surface_create_for_stream)                                                         \
    X(cairo_pdf_surface_set_metadata)                                                              \
    X(cairo_surface_finish)                                                                        \
    X(cairo_surface_status)                                                                        \
    X(cairo_surface_destroy)                                                                       \
    X(cairo_create)                                                                                \
    X(cairo_destroy)                                                                               \
    X(cairo_scale)                                                                                 \
    X(cairo_set_source_rgb)                                                                        \
    X(cairo_set_font_face)                                                                         \
    X(cairo_set_font_matrix)                                                                       \
    X(cairo_show_glyphs)                                                                           \
    X(cairo_rectangle)                                                                             \
    X(cairo_fill)                                                                                  \
    X(cairo_show_page)                                                                             \
    X(cairo_matrix_init_scale)                                                                     \
    X(cairo_ft_font_face_create_for_pattern)                                                       \
    X(cairo_ft_font_face_set_synthesize)                                                           \
    X(cairo_font_face_destroy)

// The libcups functions, expanded the same two ways as the cairo list; all of them must be found
// for the library to count as loaded.
#define ZORB_CUPS_FUNCTIONS(X)                                                                     \
    X(cupsGetNamedDest)                                                                            \
    X(cupsFreeDests)                                                                               \
    X(cupsCopyDestInfo)                                                                            \
    X(cupsFreeDestInfo)                                                                            \
    X(cupsGetDestMediaDefault)                                                                     \
    X(cupsFindDestDefault)                                                                         \
    X(ippGetResolution)                                                                            \
    X(cupsCreateDestJob)                                                                           \
    X(cupsStartDestDocument)                                                                       \
    X(cupsWriteRequestData)                                                                        \
    X(cupsFinishDestDocument)                                                                      \
    X(cupsCancelDestJob)

// Each member has the exact pointer type of the declared function, so calls through the table are
// checked against the library's own prototypes.
#define ZORB_LIBRARY_DECLARE(name) decltype(&::name) name;
// A table of cairo entry points that starts out null and is filled in by name when the library
// loads.
struct CairoLibrary {
    ZORB_CAIRO_FUNCTIONS(ZORB_LIBRARY_DECLARE)
};
// The same kind of table for libcups.
struct CupsLibrary {
    ZORB_CUPS_FUNCTIONS(ZORB_LIBRARY_DECLARE)
};
#undef ZORB_LIBRARY_DECLARE

// Each library, loaded on its first call; nullptr when it cannot be (the answer is kept).
// Interpreter thread only.
const CairoLibrary *cairo_library();
// Called only when a CUPS destination is used, including by PrinterDevice's destructor when it
// holds one, so printing to a directory never loads libcups.
const CupsLibrary *cups_library();

} // namespace zorb
