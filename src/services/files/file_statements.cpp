// The BASIC side of files: OPENIN OPENOUT OPENUP BGET# EXT# EOF# PTR# GET$# as functions, and
// BPUT# CLOSE# PTR#= PRINT# INPUT# READ# as statements; CHAIN and INSTALL load through them too.
#include "services/files/file_statements.h"

#include <cstring>

#include "core/frames.h"
#include "core/text.h"
#include "core/tokens.h"
#include "host/requests.h"
#include "services/files/channels.h"
#include "services/files/channels_records.h"
#include "values/assign.h"
#include "values/eval.h"
#include "values/variables.h"

namespace zorb {

// The "#" before a channel.
static void require_hash() {
    if (next_char() != '#') {
        --g_p;
        raise_error(kErrMissingHash);
    }
}

// "#" then a channel factor.
static int channel_argument() {
    require_hash();
    return factor_integer();
}

static Value open_with(int mode) {
    StringValue s = factor_string();
    return int_value(open_channel(mode, host(s.addr), s.len));
}
static Value fn_openin() { return open_with(kOpenIn); }
static Value fn_openout() { return open_with(kOpenOut); }
static Value fn_openup() { return open_with(kOpenUp); }

// The channel functions, of the channel's number (channel_function_of), and their one function
// entry, which reads the "#" and the channel.
static NumericValue bget_of(NumericValue c) { return make_int(bget(to_integer(c))); }
static NumericValue ext_of(NumericValue c) { return make_int(ext(to_integer(c))); }
static NumericValue eof_of(NumericValue c) { return make_int(eof(to_integer(c)) ? -1 : 0); }
static NumericValue ptr_of(NumericValue c) { return make_int(ptr(to_integer(c))); }
static Value channel_function() {
    NumericFunction f = channel_function_of(g_p[-1]);
    require_hash();
    return number_value(f(factor_number()));
}

Value get_line_function() {
    uint32_t n = get_line(channel_argument(), host(kStringAccumulator));
    return string_value(kStringAccumulator, n);
}

void register_file_functions() {
    function_entry(kTokOpenin) = fn_openin;
    function_entry(kTokOpenout) = fn_openout;
    function_entry(kTokOpenup) = fn_openup;
    channel_function_of(kTokBget) = bget_of;
    channel_function_of(kTokExt) = ext_of;
    channel_function_of(kTokEof) = eof_of;
    channel_function_of(kTokPtrFn) = ptr_of;
    for (uint8_t t : {kTokBget, kTokExt, kTokEof, kTokPtrFn}) function_entry(t) = channel_function;
}

Flow statement_bput() {
    int c = channel_argument();
    require_comma();
    Value v = evaluate();
    if (!v.is_string) {
        bput(c, uint8_t(to_integer(v.num())));
        return Flow::After;
    }
    skip_spaces();
    bool line_end = *g_p != ';';
    if (!line_end) ++g_p;
    bput_string(c, host(v.str().addr), v.str().len, line_end);
    return Flow::After;
}

Flow statement_close() {
    close_channel(channel_argument());
    return Flow::After;
}

Flow statement_ptr() {
    int c = channel_argument();
    if (next_char() != '=') raise_error(kErrMistake);
    set_ptr(c, evaluate_integer());
    return Flow::After;
}

Flow statement_print_file() {
    int c = channel_argument();
    for (;;) {
        skip_spaces();
        if (*g_p != ',') return Flow::After;
        ++g_p;
        Value v = evaluate();
        if (v.is_string) write_string_record(c, host(v.str().addr), v.str().len);
        else write_number_record(c, v.num());
    }
}

// INPUT# and READ#: g_p at "#".
Flow statement_input_file() {
    int c = channel_argument();
    for (;;) {
        skip_spaces();
        if (*g_p != ',') return Flow::After;
        ++g_p;
        VarRef v;
        if (!variable_reference(v, true)) raise_error(kErrSyntax);
        if (v.type & kSlotArray) raise_error(kErrBadUseOfArray);
        if (v.type >= kSlotString) {
            uint8_t *acc = host(kStringAccumulator);
            uint32_t n = read_string_record(c, acc);
            assign_to(v, StringValue{kStringAccumulator, n});
        } else {
            store_number(v.addr, v.type, read_number_record(c));
        }
    }
}

// Opens a program or library file for loading: "File or path not found" when it cannot be.
static int open_for_load(const uint8_t *name, uint32_t len) {
    uint8_t *nb = host(kStringAccumulator);
    std::memmove(nb, name, len);
    nb[len] = 13;
    int c = open_channel(kOpenIn, nb, len);
    if (c == 0) raise_error_with_message(214, "File or path not found");
    return c;
}

static void read_bytes(int c, uint8_t *to, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) to[i] = uint8_t(bget(c));
}

// A library file appended at `to`, memory committed for it first; returns its length.
uint32_t load_library(const uint8_t *name, uint32_t len, uint32_t to) {
    int c = open_for_load(name, len);
    uint32_t size = uint32_t(ext(c));
    if (uint64_t(to) + size + 256 > kMemoryBlockEnd ||
        send_request(RequestKind::CommitMemory, to + size + 256) == 0) {
        close_channel(c);
        raise_error(kErrNoRoom);
    }
    forget_lookups();
    read_bytes(c, host(to), size);
    host(to)[size] = 0; // a file without its end marker still ends the area
    close_channel(c);
    return size;
}

// A program file read to `to`, at most `room` bytes; returns the count.
uint32_t load_file(StringValue name, uint32_t to, uint32_t room) {
    int c = open_for_load(host(name.addr), name.len);
    uint32_t size = uint32_t(ext(c));
    uint32_t n = size < room ? size : room;
    forget_lookups();
    read_bytes(c, mem(to, room), n);
    close_channel(c);
    return n;
}

} // namespace zorb
