// Byte intake of the VDU stream: parameter collection in the VduQueue, the table of the 32 control
// codes with their parameter counts, and the simple codes that need no file of their own.
#include <cstring>

#include "vdu/driver.h"
#include "vdu/printer/printer.h"
#include "vdu/teletext/teletext.h"
#include "vdu/vdu.h"

namespace zorb {

namespace {

void vdu_nothing(const uint8_t *) {}

bool echo_on() { return vdu().vdu_flags & kVduPrinterEcho; }

void vdu_to_printer(const uint8_t *p) {
    if (echo_on()) print_control(p[0]);
}

void vdu_printer_on(const uint8_t *) {
    vdu().vdu_flags |= kVduPrinterEcho;
    printer_echo_on();
}

// An open print job stays open.
void vdu_printer_off(const uint8_t *) { vdu().vdu_flags &= uint8_t(~kVduPrinterEcho); }

void vdu_text_at_text(const uint8_t *) {
    VduVariables &v = vdu();
    v.vdu_flags &= uint8_t(~kVduAtGraphics);
    v.caret_top &= uint8_t(~0x40);
    host_refresh_caret();
}

void vdu_text_at_graphics(const uint8_t *) {
    VduVariables &v = vdu();
    if (teletext_active()) {
        v.caret_top &= uint8_t(~0x40);
    } else {
        v.vdu_flags |= kVduAtGraphics;
        v.caret_top |= 0x40;
    }
    host_refresh_caret();
}

void vdu_enable(const uint8_t *) { vdu().vdu_flags &= uint8_t(~kVduDisabled); }
void vdu_disable(const uint8_t *) { vdu().vdu_flags |= kVduDisabled; }

void vdu_bell(const uint8_t *) {
    if (g_host) g_host->beep();
}

struct ControlCode {
    uint8_t bytes; // parameters that follow the code
    VduHandler run;
};

constexpr ControlCode kControlCodes[32] = {
    {0, vdu_nothing},          // 0
    {1, vdu_to_printer},       // 1
    {0, vdu_printer_on},       // 2
    {0, vdu_printer_off},      // 3
    {0, vdu_text_at_text},     // 4
    {0, vdu_text_at_graphics}, // 5
    {0, vdu_enable},           // 6
    {0, vdu_bell},             // 7
    {0, vdu_left},             // 8
    {0, vdu_right},            // 9
    {0, vdu_down},             // 10
    {0, vdu_up},               // 11
    {0, vdu_cls},              // 12
    {0, vdu_return},           // 13
    {0, vdu_paged_on},         // 14
    {0, vdu_paged_off},        // 15
    {0, vdu_clg},              // 16
    {1, vdu_colour},           // 17
    {2, vdu_gcol},             // 18
    {5, vdu_palette},          // 19
    {0, vdu_default_colours},  // 20
    {0, vdu_disable},          // 21
    {1, vdu_mode},             // 22
    {9, vdu_23},               // 23
    {8, vdu_graphics_viewport}, // 24
    {5, vdu_plot},             // 25
    {0, vdu_reset_viewports},  // 26
    {1, vdu_escape_char},      // 27
    {4, vdu_text_viewport},    // 28
    {4, vdu_origin},           // 29
    {0, vdu_home},             // 30
    {2, vdu_tab},              // 31
};

// The codes that act on the printer too, with VDU 4 (form feed with VDU 5 as well).
constexpr bool echoed(uint8_t code, bool at_graphics) {
    return code == 12 || (!at_graphics && (code == 8 || code == 9 || code == 10 || code == 11 ||
                                           code == 13 || code == 30));
}

void dispatch(uint8_t code) {
    if (code >= 32) return; // a pending code a program wrote into memory
    // While output is disabled only 1 and 6 act; the others go to the printer alone, their
    // parameters dropped.
    if ((vdu().vdu_flags & kVduDisabled) && code != 1 && code != 6) {
        if (echo_on()) print_control(code);
        return;
    }
    if (echo_on() && echoed(code, at_graphics())) print_control(code);
    const ControlCode &cc = kControlCodes[code];
    cc.run(&sa().vdu_queue[9 - cc.bytes]);
}

void draw_character(uint8_t b) {
    if (echo_on()) print_char_out(b);
    if (vdu().vdu_flags & kVduDisabled) return;
    if (at_graphics()) {
        if (b == 127)
            delete_at_graphics_cursor();
        else
            draw_at_graphics_cursor(b);
    } else if (b == 127) {
        vdu_left(nullptr);
        draw_at_text_cursor(' ');
        vdu_left(nullptr);
    } else {
        draw_at_text_cursor(b);
    }
}

} // namespace

void vdu_write(uint8_t b) {
    StaticArea &s = sa();
    if (s.bytes_needed > 0) {
        // Shift the queue so that the last parameter always lands at its end.
        std::memmove(s.vdu_queue, s.vdu_queue + 1, sizeof s.vdu_queue - 1);
        s.vdu_queue[sizeof s.vdu_queue - 1] = b;
        if (--s.bytes_needed == 0) dispatch(s.pending_code & 31); // a program may have poked it
    } else if (b < 32) {
        if (uint8_t n = kControlCodes[b].bytes) {
            s.pending_code = b;
            s.bytes_needed = n;
        } else {
            dispatch(b);
        }
    } else {
        draw_character(b);
    }
}

void vdu_abandon_sequence() { sa().bytes_needed = 0; }

} // namespace zorb
