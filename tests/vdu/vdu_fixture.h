// A fresh 640 x 512 screen and driver for each test, with a host that records what the driver
// tells it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/arena.h"
#include "host/host.h"
#include "vdu/canvas.h"
#include "vdu/charmap.h"
#include "vdu/vdu.h"

namespace zorb::test {

struct RecordingHost : Host {
    std::string transcript; // what the headless host would print
    std::vector<Rect> invalidated;
    int beeps = 0, caret_refreshes = 0;
    int run(const WindowSettings &) override { return 0; }
    void drew_char(uint8_t c) override { transcript += char(c); }
    void drew_newline() override { transcript += '\n'; }
    void invalidate(const Rect &r) override { invalidated.push_back(r); }
    void beep() override { beeps++; }
    void refresh_caret() override { caret_refreshes++; }
    // Shift is held down, so that paged mode's pauses end at once.
    bool key_down(int virtual_key) override { return virtual_key == 16; }
};

class VduTest : public ::testing::Test {
  protected:
    RecordingHost recorder;
    void SetUp() override {
        ASSERT_EQ(arena_reserve(), nullptr);
        vdu_create_screen(640, 512);
        vdu_init();
        g_host = &recorder;
    }
    void TearDown() override { g_host = nullptr; }

    static void out(std::string_view bytes) {
        for (char c : bytes)
            vdu_write(uint8_t(c));
    }
    static void out(std::initializer_list<int> bytes) {
        for (int b : bytes)
            vdu_write(uint8_t(b));
    }
    static VduVariables &v() { return sa().vdu; }
    // The CharMap row `row`, columns [from, from + n).
    static std::string cells(int row, int from, int n) {
        return std::string(
            reinterpret_cast<const char *>(char_map()) + row * kCharMapColumns + from, size_t(n));
    }
    static Rgb pixel(int x, int y) { return shadow_screen().pixel(x, y); }
};

// Entry i of the window's default palette, from its definition.
inline Rgb default_colour(int i) {
    int bright = (i & 8) ? 56 : 0;
    return rgb((i & 1 ? 200 : 0) | bright, (i & 2 ? 200 : 0) | bright, (i & 4 ? 200 : 0) | bright);
}

} // namespace zorb::test
