// Frames on the interpreter stack: a kind tag as the most recently pushed word, its fields above
// it (at higher addresses). A frame is read after one check that it lies inside the stack.
#pragma once
#include <cstdint>

#include "core/stack.h"

namespace zorb {

enum FrameKind : uint32_t {
    kGosubFrame = 0x4F534701,
    kForFrame,
    kRepeatFrame,
    kWhileFrame,
    kProcFrame,
    kFnFrame,
    kLocalFrame,
    kLocalDataFrame,
    kLocalErrorFrame,
};

// The frame on top, its tag and `fields` words above it.
inline const uint8_t *top_frame(uint32_t fields) { return stack_top(4 + 4 * fields); }
// Field i (0-based, words) of the frame on top.
inline uint32_t frame_field(uint32_t i) { return load_u32(top_frame(i + 1) + 4 + 4 * i); }
inline uint32_t top_frame_kind() {
    return uint64_t(g_sp) + 4 <= g_stack_base ? load_u32(host(g_sp)) : 0;
}

// Pushes a frame of 32-bit fields (given from the lowest address up) and its tag, each field
// stored as it is given.
template <typename... Fields> inline void push_frame(FrameKind kind, Fields... fields) {
    uint8_t *p = host(stack_alloc(uint32_t(4 + 4 * sizeof...(fields))));
    store_u32(p, kind);
    ((store_u32(p += 4, uint32_t(fields))), ...);
}
inline void drop_frame(uint32_t words) { g_sp += 4 + 4 * words; }

// Removes LocalErrorFrames and LocalDataFrames from the top, restoring what they saved;
// returns the kind of the frame then on top (0 for none).
uint32_t remove_minor_frames();
inline uint32_t unwind_minor_frames() {
    uint32_t kind = top_frame_kind();
    if (kind == kLocalErrorFrame || kind == kLocalDataFrame) return remove_minor_frames();
    return kind;
}
// Also removes LocalFrames, restoring their variables (ENDPROC and "="); returns the kind of the
// frame then on top.
uint32_t unwind_to_definition_frame();

} // namespace zorb
