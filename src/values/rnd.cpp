// The RND generator and its argument forms.
#include "values/rnd.h"

#include <bit>
#include <cstring>

#include "core/static_area.h"
#include "values/arith.h"

namespace zorb {

static uint32_t seed_word() {
    uint32_t w;
    std::memcpy(&w, sa().rnd_seed, 4);
    return w;
}

static void set_seed(uint32_t w, uint32_t x) {
    std::memcpy(sa().rnd_seed, &w, 4);
    sa().rnd_seed[4] = uint8_t((sa().rnd_seed[4] & 0xFE) | x);
}

// 32 steps: the new bit is X; X becomes bit 31 XOR bit 18 of W; W shifts left taking the new bit.
static void step32() {
    uint32_t w = seed_word(), x = sa().rnd_seed[4] & 1;
    for (int i = 0; i < 32; ++i) {
        uint32_t next = (w >> 31 ^ w >> 18) & 1;
        w = w << 1 | x;
        x = next;
    }
    set_seed(w, x);
}

// W with its 16-bit halves swapped, over 2^32, as a Real40.
static NumericValue fraction() {
    uint32_t r = std::rotl(seed_word(), 16);
    if (r == 0) return kZero;
    int lz = std::countl_zero(r);
    return {uint32_t(127 - lz), (r << lz) & 0x7FFFFFFFu};
}

NumericValue rnd_value() {
    step32();
    return make_int(int32_t(seed_word()));
}

NumericValue rnd_value(NumericValue arg) {
    int32_t n = to_integer(arg);
    if (n < 0) {
        set_seed(uint32_t(n), 1);
        return make_int(n);
    }
    if (n == 0) return fraction();
    step32();
    if (n == 1) return fraction();
    return make_int(to_integer(mul(fraction(), make_int(n))) + 1);
}

void rnd_start(uint32_t time) {
    uint32_t w = time ? time : 1;
    std::memcpy(sa().rnd_seed, &w, 4);
    sa().rnd_seed[4] = uint8_t(time);
}

} // namespace zorb
