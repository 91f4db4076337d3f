// The graphics statements, each only a VDU sequence through oswrch: MOVE, DRAW, PLOT, FILL, LINE,
// ORIGIN, CLG, CIRCLE, ELLIPSE, RECTANGLE; and the functions POINT( and TINT(.
#include "vdu/graphics/graphics_statements.h"

#include "core/output.h"
#include "core/text.h"
#include "core/tokens.h"
#include "values/eval.h"
#include "vdu/vdu.h"
#include "vdu/vdu_statements.h"

namespace zorb {

namespace {

void send_plot(int32_t k, int32_t x, int32_t y) {
    oswrch(25);
    oswrch(uint8_t(k));
    send_word(x);
    send_word(y);
}

// Two integers separated by a comma.
void evaluate_pair(int32_t *x, int32_t *y) {
    *x = evaluate_integer();
    require_comma();
    *y = evaluate_integer();
}

Flow plot_to(int32_t k) {
    int32_t x, y;
    evaluate_pair(&x, &y);
    send_plot(k, x, y);
    return Flow::After;
}

// The FILL keyword after CIRCLE, ELLIPSE or RECTANGLE.
bool filled() {
    skip_spaces();
    if (*g_p != kTokFill) return false;
    ++g_p;
    return true;
}

bool next_is(uint8_t c) {
    skip_spaces();
    if (*g_p != c) return false;
    ++g_p;
    return true;
}

} // namespace

Flow statement_move() { return plot_to(4); }
Flow statement_draw() { return plot_to(5); }
Flow statement_fill() { return plot_to(133); }

// PLOT k,x,y, or PLOT x,y for a point.
Flow statement_plot() {
    int32_t a, b;
    evaluate_pair(&a, &b);
    if (!next_is(',')) {
        send_plot(69, a, b);
        return Flow::After;
    }
    send_plot(a, b, evaluate_integer());
    return Flow::After;
}

Flow statement_draw_line() {
    int32_t x1, y1, x2, y2;
    evaluate_pair(&x1, &y1);
    require_comma();
    evaluate_pair(&x2, &y2);
    send_plot(4, x1, y1);
    send_plot(5, x2, y2);
    return Flow::After;
}

Flow statement_origin() {
    int32_t x, y;
    evaluate_pair(&x, &y);
    oswrch(29);
    send_word(x);
    send_word(y);
    return Flow::After;
}

Flow statement_clg() {
    oswrch(16);
    return Flow::After;
}

Flow statement_circle() {
    bool fill = filled();
    int32_t x, y;
    evaluate_pair(&x, &y);
    require_comma();
    int32_t r = evaluate_integer();
    send_plot(4, x, y);
    send_plot(fill ? 153 : 145, r, 0);
    return Flow::After;
}

Flow statement_ellipse() {
    bool fill = filled();
    int32_t x, y, a, b;
    evaluate_pair(&x, &y);
    require_comma();
    evaluate_pair(&a, &b);
    send_plot(4, x, y);
    send_plot(0, a, 0);
    send_plot(fill ? 201 : 193, -a, b);
    return Flow::After;
}

// RECTANGLE [FILL] x,y,w[,h] [TO x2,y2]: an outline of four lines that leave out their end points,
// a filled rectangle, or a block copied (moved, with FILL) to x2,y2.
Flow statement_rectangle() {
    bool fill = filled();
    int32_t x, y, w;
    evaluate_pair(&x, &y);
    require_comma();
    w = evaluate_integer();
    int32_t h = next_is(',') ? evaluate_integer() : w;
    send_plot(4, x, y);
    if (next_is(kTokTo)) {
        int32_t x2, y2;
        evaluate_pair(&x2, &y2);
        send_plot(0, w, h);
        send_plot(fill ? 189 : 190, x2, y2);
    } else if (fill) {
        send_plot(97, w, h);
    } else {
        send_plot(9, w, 0);
        send_plot(9, 0, h);
        send_plot(9, -w, 0);
        send_plot(9, 0, -h);
    }
    return Flow::After;
}

// POINT(x,y); TINT(x,y) is reached from the factor, which has read "TINT(".
static Value fn_point() {
    int32_t x, y;
    evaluate_pair(&x, &y);
    require_close();
    return int_value(graphics_point(x, y));
}

Value function_tint() {
    int32_t x, y;
    evaluate_pair(&x, &y);
    require_close();
    return int_value(graphics_tint(x, y));
}

void register_graphics_functions() { function_entry(kTokPoint) = fn_point; }

} // namespace zorb
