// The statements that only send VDU sequences: VDU, CLS, MODE, COLOUR, GCOL, the cursor switches
// ON and OFF. The graphics statements are in graphics/.
#include "vdu/vdu_statements.h"

#include "core/output.h"
#include "core/text.h"
#include "core/tokens.h"
#include "values/eval.h"

namespace zorb {

void send_word(int32_t v) {
    oswrch(uint8_t(v));
    oswrch(uint8_t(v >> 8));
}

Flow statement_vdu() {
    for (;;) {
        if (at_statement_end()) return Flow::After;
        int32_t v = evaluate_integer();
        oswrch(uint8_t(v));
        skip_spaces();
        if (*g_p == ';') {
            oswrch(uint8_t(v >> 8));
            ++g_p;
        } else if (*g_p == '|') {
            for (int i = 0; i < 9; ++i) oswrch(0);
            ++g_p;
        } else if (*g_p == ',') {
            ++g_p;
        }
        skip_spaces();
        if (*g_p == '|') {
            for (int i = 0; i < 9; ++i) oswrch(0);
            ++g_p;
        }
    }
}

Flow statement_cls() {
    oswrch(12);
    sa().count = 0;
    return Flow::After;
}

Flow statement_mode() {
    oswrch(22);
    oswrch(uint8_t(evaluate_integer()));
    sa().count = 0;
    return Flow::After;
}

Flow statement_colour() {
    int32_t c = evaluate_integer();
    skip_spaces();
    if (*g_p != ',') {
        oswrch(17);
        oswrch(uint8_t(c));
        return Flow::After;
    }
    // COLOUR n, r, g, b or COLOUR l, p: the palette (VDU 19).
    int32_t v[4] = {c, 0, 0, 0};
    int n = 1;
    while (*g_p == ',' && n < 4) {
        ++g_p;
        v[n++] = evaluate_integer();
        skip_spaces();
    }
    oswrch(19);
    oswrch(uint8_t(v[0]));
    if (n == 2) { // the physical colour p, and p again as the RGB bytes 0, p, p DIV 256
        oswrch(uint8_t(v[1]));
        oswrch(0);
        oswrch(uint8_t(v[1]));
        oswrch(uint8_t(v[1] / 256));
    } else {
        oswrch(16);
        oswrch(uint8_t(v[1]));
        oswrch(uint8_t(v[2]));
        oswrch(uint8_t(v[3]));
    }
    return Flow::After;
}

Flow statement_gcol() {
    int32_t a = evaluate_integer(), b = 0;
    skip_spaces();
    bool two = *g_p == ',';
    if (two) {
        ++g_p;
        b = evaluate_integer();
    }
    oswrch(18);
    oswrch(uint8_t(two ? a : 0));
    oswrch(uint8_t(two ? b : a));
    return Flow::After;
}

static void cursor(uint8_t on) {
    static const uint8_t head[] = {23, 1};
    for (uint8_t b : head) oswrch(b);
    oswrch(on);
    for (int i = 0; i < 7; ++i) oswrch(0);
}

Flow statement_cursor_on() {
    cursor(1);
    return Flow::After;
}

Flow statement_cursor_off() {
    cursor(0);
    return Flow::After;
}

} // namespace zorb
