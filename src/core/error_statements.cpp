// ERROR, ON ERROR [LOCAL|OFF], RESTORE ERROR and REPORT; and the stack cut of a trapped error.
#include <cstring>

#include "core/error_statements.h"
#include "core/frames.h"
#include "core/output.h"
#include "core/text.h"
#include "core/tokens.h"
#include "values/eval.h"

namespace zorb {

// Trapped only for a nonzero error number with a handler set by ON ERROR LOCAL whose recorded
// stack level is below `frame`; the stack grows down, so a lower level means the LOCAL was set
// after that frame was pushed, inside it.
bool trapped_inside(const BasicError &e, uint32_t frame) {
    StaticArea &s = sa();
    return e.number != 0 && s.error_handler != 0 && s.error_local_level != 0 &&
           s.error_local_level < frame;
}

// The message is copied to the parameter block and given a 0 terminator, because a BasicError
// carries a zero-terminated pointer and a string value does not end in one; the number is masked
// to 0-255, so ERROR 300 raises error 44.
Flow statement_error() {
    int32_t n = evaluate_integer();
    require_comma();
    StringValue m = evaluate_string();
    uint8_t *block = host(kParameterBlock);
    std::memmove(block, host(m.addr), m.len);
    block[m.len] = 0;
    raise_error_with_message(n & 0xFF, reinterpret_cast<const char *>(block));
}

// The handler is the rest of the line from its first non-space byte.
static uint32_t handler_text() {
    skip_spaces();
    uint32_t h = basic_address(g_p);
    skip_line();
    return h;
}

Flow statement_on_error() {
    StaticArea &s = sa();
    skip_spaces();
    if (*g_p == kTokOff) {
        ++g_p;
        s.error_handler = 0;
        s.error_local_level = 0;
        return Flow::After;
    }
    // The previous handler and level are saved in a LocalErrorFrame for RESTORE ERROR or
    // remove_minor_frames; the level is g_sp once that frame is on top.
    if (*g_p == kTokLocal) {
        ++g_p;
        push_frame(kLocalErrorFrame, s.error_handler, s.error_local_level);
        s.error_local_level = g_sp;
        s.error_handler = handler_text();
        // NextLine: handler_text has already skipped past the line's CR.
        return Flow::NextLine;
    }
    s.error_handler = handler_text();
    // Level 0 marks a handler as not LOCAL, so trapped_inside never selects it.
    s.error_local_level = 0;
    return Flow::NextLine;
}

Flow statement_restore_error() {
    StaticArea &s = sa();
    if (top_frame_kind() != kLocalErrorFrame) raise_error_with_message(0, "ON ERROR not LOCAL");
    // Fields in push order: 0 is the handler, 1 its level.
    s.error_handler = frame_field(0);
    s.error_local_level = frame_field(1);
    drop_frame(2);
    return Flow::After;
}

Flow statement_report() {
    // The message is printed through the counted path, so COUNT follows it.
    uint32_t n = checked_text_length(sa().error_message, 255);
    print_text(std::string_view(reinterpret_cast<const char *>(host(sa().error_message)), n));
    return Flow::After;
}

} // namespace zorb
