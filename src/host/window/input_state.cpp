// Key-down bits and the pointer position, written by the window thread and read by the
// interpreter without a lock: each is one atomic value.
#include "host/window/input_state.h"

#include <atomic>

namespace zorb {

namespace {

std::atomic<uint8_t> g_down[256];
std::atomic<uint64_t> g_pointer{0}; // x in the low half, y in the high half

// The side-specific keys that also count as the side-neutral one.
constexpr int kSides[][3] = {{16, 160, 161}, {17, 162, 163}, {18, 164, 165}};

} // namespace

bool host_key_down(int vk) {
    return vk > 0 && vk < 256 && g_down[vk].load(std::memory_order_relaxed) != 0;
}

PointerPosition host_pointer() {
    uint64_t p = g_pointer.load(std::memory_order_relaxed);
    return {int32_t(uint32_t(p)), int32_t(uint32_t(p >> 32))};
}

void set_key_down(int vk, bool down) {
    if (vk <= 0 || vk > 255) return;
    g_down[vk].store(down, std::memory_order_relaxed);
    for (const auto &s : kSides)
        if (vk == s[1] || vk == s[2])
            g_down[s[0]].store(g_down[s[1]].load() | g_down[s[2]].load(),
                               std::memory_order_relaxed);
}

void release_all_keys() {
    for (auto &d : g_down)
        d.store(0, std::memory_order_relaxed);
}

void set_pointer(int32_t x, int32_t y) {
    g_pointer.store(uint64_t(uint32_t(x)) | uint64_t(uint32_t(y)) << 32, std::memory_order_relaxed);
}

} // namespace zorb
