// The text position: where the executor and the evaluator read the tokenized program.
#pragma once
#include <cstdint>

namespace zorb {

extern const uint8_t *g_p;

inline void skip_spaces() {
    while (*g_p == ' ') ++g_p;
}
// The next non-space byte, consumed.
inline uint8_t next_char() {
    skip_spaces();
    return *g_p++;
}

} // namespace zorb
