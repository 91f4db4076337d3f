// The interpreter stack: grows down from HIMEM; every push is preceded by `check_room` (the heap
// top plus 1024 must stay below the stack pointer, else "No room"). The stack keeps the base it
// was reset to when HIMEM moves under a running procedure; [g_sp, g_stack_base) is always
// committed memory, so what lies in it is read without the arena check.
#pragma once
#include <cstdint>
#include <cstring>

#include "core/arena.h"

namespace zorb {

extern uint32_t g_sp;         // interpreter stack pointer (a BASIC address)
extern uint32_t g_stack_base; // HIMEM at the stack's last reset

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
// The n bytes at the stack pointer, checked to lie inside the stack: a frame's tag or a string's
// length there can have been overwritten by indirection.
inline uint8_t *stack_top(uint32_t n) {
    if (uint64_t(g_sp) + n > g_stack_base) raise_error(kErrAddressOutOfRange);
    return host(g_sp);
}
inline uint32_t pop_u32() {
    uint32_t v = load_u32(stack_top(4));
    g_sp += 4;
    return v;
}
inline void reset_stack() { g_sp = g_stack_base = sa().himem; }
// Cuts the stack back to `level`, which a program can have overwritten: a level outside the stack
// starts an empty one there.
inline void cut_stack(uint32_t level) {
    if (level < g_sp || level > g_stack_base) g_stack_base = level;
    g_sp = level;
}

} // namespace zorb
