// Key and event rings: one producer (window thread), one consumer (interpreter thread). A record
// is written before its index is published.
#include "host/keys.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "core/arena.h"
#include "host/host.h"

namespace zorb {

// Wraps a plain byte of the StaticArea so that both threads can load and store the ring indices
// atomically without the indices being declared atomic.
static std::atomic_ref<uint8_t> index_ref(uint8_t &b) { return std::atomic_ref<uint8_t>(b); }

// The ring has 256 slots, and its uint8_t indices wrap on their own. One slot always stays empty
// so that full (w+1 == r) differs from empty (w == r), which leaves room for 255 codes: with w=255
// and r=0, uint8_t(256) is 0 and the buffer is full. The release store publishes the byte written
// just before it.
bool key_insert(uint8_t code) {
    StaticArea &s = sa();
    if (s.key_buffer == 0) return false;
    uint8_t w = index_ref(s.key_write).load(std::memory_order_relaxed);
    uint8_t r = index_ref(s.key_read).load(std::memory_order_acquire);
    if (uint8_t(w + 1) == r) return false;
    host(kKeyBuffer)[w] = code;
    index_ref(s.key_write).store(uint8_t(w + 1), std::memory_order_release);
    wake_interpreter();
    return true;
}

void key_press(uint8_t code) {
    // Escape is not queued unless it is disabled. Otherwise a full buffer, or none at all, beeps
    // when a host exists.
    if (code == 27 && !signal_set(kSignalEscapeDisabled)) {
        set_signal(kSignalEscape);
        wake_interpreter();
        return;
    }
    if (!key_insert(code) && g_host) g_host->beep();
}

// Records are 16 bytes, and the index steps by 16 through 256 bytes, giving 16 slots of which 15
// are usable. When the queue is full or absent the event is dropped, but the signal and the wake
// still happen.
void event_insert(uint32_t handler, uint32_t msg, uint32_t wparam, uint32_t lparam) {
    StaticArea &s = sa();
    if (s.event_queue != 0) {
        uint8_t w = index_ref(s.event_write).load(std::memory_order_relaxed);
        uint8_t r = index_ref(s.event_read).load(std::memory_order_acquire);
        if (uint8_t(w + 16) != r) {
            EventRecord e{lparam, wparam, msg, handler};
            std::memcpy(host(kEventQueue) + w, &e, sizeof e);
            index_ref(s.event_write).store(uint8_t(w + 16), std::memory_order_release);
        }
    }
    set_signal(kSignalEvent);
    wake_interpreter();
}

int key_remove() {
    StaticArea &s = sa();
    uint8_t r = index_ref(s.key_read).load(std::memory_order_relaxed);
    // The acquire load pairs with the producer's release store, so the byte at r is already
    // written. The release store of r lets the producer reuse that slot.
    if (index_ref(s.key_write).load(std::memory_order_acquire) == r) return -1;
    uint8_t code = host(kKeyBuffer)[r];
    index_ref(s.key_read).store(uint8_t(r + 1), std::memory_order_release);
    return code;
}

bool key_buffer_empty() {
    StaticArea &s = sa();
    return index_ref(s.key_write).load(std::memory_order_acquire) ==
           index_ref(s.key_read).load(std::memory_order_relaxed);
}

// Discards only what was published before the load; codes inserted afterwards stay.
void key_buffer_flush() {
    StaticArea &s = sa();
    index_ref(s.key_read).store(index_ref(s.key_write).load(std::memory_order_acquire),
                                std::memory_order_release);
}

bool event_take(EventRecord &out) {
    StaticArea &s = sa();
    // The signal is cleared before looking, so an event inserted concurrently sets it again rather
    // than being missed. It is also set again below while more records remain.
    clear_signal(kSignalEvent);
    uint8_t r = index_ref(s.event_read).load(std::memory_order_relaxed);
    uint8_t w = index_ref(s.event_write).load(std::memory_order_acquire);
    if (w == r) return false;
    std::memcpy(&out, host(kEventQueue) + r, sizeof out);
    r = uint8_t(r + 16);
    index_ref(s.event_read).store(r, std::memory_order_release);
    if (w != r) set_signal(kSignalEvent);
    return true;
}

static std::mutex g_sleep_lock;
static std::condition_variable g_sleep_cv;
static bool g_woken = false;

void interpreter_sleep(int ms) {
    std::unique_lock lock(g_sleep_lock);
    // The predicate returns at once when a wake came before the sleep began. Resetting g_woken
    // means one wake cuts short one sleep.
    g_sleep_cv.wait_for(lock, std::chrono::milliseconds(ms), [] { return g_woken; });
    g_woken = false;
}

void wake_interpreter() {
    {
        // The flag is set under the lock, so a sleeper between its predicate check and its wait
        // cannot miss the notify.
        std::lock_guard lock(g_sleep_lock);
        g_woken = true;
    }
    g_sleep_cv.notify_one();
}

} // namespace zorb
