// What the number tests share: the error a call raises, and a fixture that starts each test in
// real mode 40 with the arena in place.
#pragma once
#include <gtest/gtest.h>

#include "core/arena.h"
#include "core/errors.h"

namespace zorb::testing {

// The error number a call raises, or -1 when it raises none.
template <class F> int error_of(F f) {
    try {
        f();
        return -1;
    } catch (const BasicError &e) {
        return e.number;
    }
}

class RealModeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(arena_reserve(), nullptr);
        mode64(false);
    }
    void TearDown() override { mode64(false); }
    static void mode64(bool on) {
        sa().option_flags = on ? uint8_t(sa().option_flags | kOptionReal64)
                               : uint8_t(sa().option_flags & ~kOptionReal64);
    }
};

} // namespace zorb::testing
