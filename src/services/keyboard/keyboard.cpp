// Key reading: *EXEC and *INPUT stand in for the keyboard, function-key strings replace keys on
// their way out of the KeyBuffer, waits sleep 10 ms at a time with the Escape check between, and
// negative INKEY numbers ask the host whether a key is held down. The VDU driver's pauses ask here
// too.
#include "services/keyboard/keyboard.h"

#include <array>

#include "core/arena.h"
#include "core/interpreter.h"
#include "host/host.h"
#include "host/keys.h"
#include "services/files/channels_redirect.h"
#include "services/keyboard/clock.h"
#include "vdu/pause.h"

namespace zorb {

namespace {

constexpr int kKeyCount = 24, kPageSize = 256;

// The *KEY number each key code selects; 0 for codes that are never expanded. Backspace, the
// cursor and editing keys, the wheel and F1-F11.
constexpr std::array<uint8_t, 256> kKeyNumberOfCode = [] {
    std::array<uint8_t, 256> t{};
    t[8] = 24;
    for (int c = 128; c <= 135; ++c)
        t[c] = uint8_t(c - 112);
    for (int c = 136; c <= 143; ++c)
        t[c] = uint8_t(c - 124);
    for (int c = 145; c <= 155; ++c)
        t[c] = uint8_t(c - 144);
    return t;
}();

// The virtual-key code behind each negative INKEY number, -1 first; 0 is no key at all.
constexpr uint8_t kKeyNumberMap[128] = {
    16, 17,  18,  160, 162, 164, 161, 163, 165, 1,  4,   2,   0,   0,   0,   0,   // -1
    81, 51,  52,  53,  115, 56,  118, 189, 187, 37, 102, 103, 122, 123, 121, 145, // -17
    44, 87,  69,  84,  55,  73,  57,  48,  221, 40, 104, 105, 19,  223, 222, 8,   // -33
    49, 50,  68,  82,  54,  85,  79,  80,  219, 38, 107, 109, 108, 45,  36,  33,  // -49
    20, 65,  88,  70,  89,  74,  75,  192, 192, 13, 111, 0,   110, 144, 34,  192, // -65
    0,  83,  67,  71,  72,  78,  76,  186, 221, 46, 222, 106, 0,   187, 220, 0,   // -81
    9,  90,  32,  86,  66,  77,  188, 190, 191, 35, 96,  97,  99,  0,   0,   0,   // -97
    27, 112, 113, 114, 116, 117, 119, 120, 220, 39, 100, 101, 98,  0,   0,   0,   // -113
};

constexpr int kVkShift = 16, kVkCtrl = 17, kVkPause = 19;

bool key_down(int vk) { return vk != 0 && g_host && g_host->key_down(vk); }

// The record of *KEY string n (1-24), or nullptr when the chain of records runs past the page,
// which makes every key undefined.
const uint8_t *key_record(int n) {
    const uint8_t *page = host(kKeyStrings);
    const uint8_t *found = nullptr;
    int at = 0;
    for (int i = 1; i <= kKeyCount; ++i) {
        if (at >= kPageSize) return nullptr;
        if (i == n) found = page + at;
        at += 1 + page[at];
    }
    return at <= kPageSize ? found : nullptr;
}

// A code from the KeyBuffer, or the first character of the string its key defines.
int expand(int code) {
    int n = kKeyNumberOfCode[code];
    if (n == 0) return code;
    const uint8_t *record = key_record(n);
    if (!record || record[0] == 0) return code;
    StaticArea &s = sa();
    s.key_expansion = basic_address(record + 2);
    s.key_expansion_count = uint8_t(record[0] - 1);
    return record[1];
}

// Only the low byte of the number counts: -1 to -128 (and their aliases) scan a key.
int key_scan(int32_t n) {
    uint8_t k = uint8_t(n);
    if (k < 128) return 87;
    return key_down(kKeyNumberMap[255 - k]) ? -1 : 0;
}

} // namespace

int poll_key() {
    int redirected = polled_input_key();
    if (redirected == kNoRedirectedKey) return kNoKey;
    if (redirected != kNotRedirected) return redirected;
    StaticArea &s = sa();
    if (s.key_expansion_count != 0) {
        // The pointer lives where programs can write it: read through the checked access.
        uint8_t c = *mem(s.key_expansion, 1);
        s.key_expansion += 1;
        s.key_expansion_count -= 1;
        return c;
    }
    int code = key_remove();
    return code < 0 ? kNoKey : expand(code);
}

int read_key() {
    int redirected = redirected_input_key();
    if (redirected != kNotRedirected) return redirected;
    for (;;) {
        int k = poll_key();
        if (k != kNoKey) return k;
        if (g_host) g_host->want_key(true);
        interpreter_sleep(10);
        if (quick_check()) return 27;
    }
}

// The limit is kept as elapsed milliseconds so that a long wait cannot wrap into the past.
int inkey(int32_t n) {
    if (n < 0) return key_scan(n);
    uint32_t start = tick_count_ms();
    uint64_t limit = uint64_t(n) * 10;
    if (limit > UINT32_MAX) limit = UINT32_MAX;
    for (;;) {
        int k = poll_key();
        if (k != kNoKey) return k;
        if (g_host) {
            g_host->want_key(false); // a host that types on demand has typed by its return
            if ((k = poll_key()) != kNoKey) return k;
        }
        if (tick_count_ms() - start >= limit) return kNoKey;
        interpreter_sleep(10);
        if (quick_check()) return 27;
    }
}

// Paged mode waits for Shift; the timer's ticks are served meanwhile. Without a host there is no
// keyboard to wait for.
int read_key_for_pause() {
    if (!g_host) return 0;
    for (;;) {
        if (key_down(kVkShift)) return kVkShift;
        if (signal_set(kSignalEscape | kSignalQuit)) return -1;
        serve_timer_tick();
        interpreter_sleep(10);
    }
}

bool output_hold_keys_down() {
    return key_down(kVkPause) || (key_down(kVkShift) && key_down(kVkCtrl));
}

} // namespace zorb
