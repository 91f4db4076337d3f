// For benchmarks that run BASIC: a fresh interpreter state with an empty program, and a line of
// text tokenized in place.
#pragma once
#include <cstring>

#include "core/arena.h"
#include "core/interpreter.h"
#include "core/stack.h"
#include "core/tokens.h"
#include "values/system_variables.h"

namespace zorb {

inline void fresh_state() {
    arena_reserve();
    build_system_variables();
    init_interpreter_state();
    host(kInitialPage)[0] = 0;
    check_program();
    reset_stack();
}

// text tokenized (as a statement or an expression) at address `at`, ended by 13.
inline uint8_t *place(const char *text, bool statement, uint32_t at) {
    uint8_t *line = host(at);
    size_t n = std::strlen(text);
    std::memcpy(line, text, n);
    line[n] = 13;
    n = tokenize(line, line, statement, false);
    line[n] = 13;
    return line;
}

} // namespace zorb
