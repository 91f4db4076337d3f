// The interpreter stack: grows down from HIMEM; every push is preceded by `check_room` (the heap
// top plus 1024 must stay below the stack pointer, else "No room").
#pragma once
#include <cstdint>
#include <cstring>

#include "core/arena.h"

namespace zorb {

extern uint32_t g_sp; // interpreter stack pointer (a BASIC address)

inline void check_room() {
    if (uint64_t(sa().heap_top) + 1024 >= g_sp) raise_error(kErrNoRoom);
}
// Reserves n bytes on the stack (room checked) and returns their address.
// The space is checked to lie in committed memory: a program can move HIMEM or the stack base
// anywhere by indirection.
inline uint32_t stack_alloc(uint32_t n) {
    if (uint64_t(sa().heap_top) + 1024 + n >= g_sp) raise_error(kErrNoRoom);
    mem(g_sp - n, n);
    g_sp -= n;
    return g_sp;
}
inline void push_u32(uint32_t v) { store_u32(host(stack_alloc(4)), v); }
// Reads back a word the stack holds; the stack lies in committed memory unless a program moved
// HIMEM under it, so the read is checked.
inline uint32_t pop_u32() {
    uint32_t v = peek32(g_sp);
    g_sp += 4;
    return v;
}
inline void reset_stack() { g_sp = sa().himem; }

} // namespace zorb
