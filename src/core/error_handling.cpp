// What happens once an error is raised: the message, ERR and ERL are recorded, then the ON ERROR
// handler takes over or the untrapped report is written.
#include <cstdio>
#include <cstring>

#include "core/arena.h"
#include "core/executor.h"
#include "core/output.h"
#include "core/stack.h"
#include "host/host.h"
#include "vdu/vdu.h"

namespace zorb {

// The line containing `addr` in the line chain starting at `start`: its number, or -1 when the
// address is not inside the chain. Every link is checked, since a program can overwrite lines.
// A name line (first body byte 0) passed on the way is remembered in `name_line`.
static int line_containing(uint32_t start, uint32_t addr, uint32_t *name_line) {
    uint32_t p = start;
    while (in_arena(p, 4)) {
        uint8_t len = *host(p);
        if (len == 0) return -1;
        if (name_line && host(p)[3] == 0) *name_line = p;
        if (addr >= p && addr < p + len) return load_u16(host(p + 1));
        p += len;
    }
    return -1;
}

StatementPlace locate_statement(uint32_t addr) {
    StaticArea &s = sa();
    int line = line_containing(s.page, addr, nullptr);
    if (line >= 0) return StatementPlace{uint16_t(line), 0};
    uint32_t name_line = 0;
    if (s.library_area != 0) line = line_containing(s.library_area, addr, &name_line);
    if (line < 0) return StatementPlace{0, 0};
    return StatementPlace{uint16_t(line), name_line ? name_line + 4 : 0};
}

void print_statement_place(StatementPlace where) {
    if (where.line != 0) {
        char num[16];
        std::snprintf(num, sizeof num, " at line %u", unsigned(where.line));
        print_text(num);
    }
    if (where.library_name != 0) {
        print_text(" in library ");
        const uint8_t *name = host(where.library_name);
        for (int i = 0; i < 250 && name[i] != 13; ++i) print_char(name[i]);
    }
}

static void record_message(const char *m) {
    StaticArea &s = sa();
    uint8_t *buf = host(kMessageBuffer);
    if (basic_address(m) != kMessageBuffer) {
        size_t n = strnlen(m, 255);
        std::memmove(buf, m, n);
        buf[n] = 0;
    }
    s.error_message = kMessageBuffer;
}

bool handle_error(const BasicError &e) {
    StaticArea &s = sa();
    record_message(e.message);
    s.err = uint8_t(e.number);
    StatementPlace where = locate_statement(s.current_statement);
    s.erl = where.line;
    if (e.number == 0 && g_host) g_host->message_box(reinterpret_cast<const char *>(host(kMessageBuffer)));
    if (e.number != 0 && s.error_handler != 0) {
        if (s.error_local_level != 0) cut_stack(s.error_local_level);
        else reset_stack();
        return true;
    }
    reset_stack();

    s.trace_limit = 0;
    vdu_abandon_sequence();
    s.io_redirect = 0;
    s.key_expansion_count = 0;
    print_newline();
    print_text(reinterpret_cast<const char *>(host(kMessageBuffer)));
    print_statement_place(where);
    print_newline();
    if (s.current_statement >= s.page) close_all_channels();
    return false;
}

} // namespace zorb
