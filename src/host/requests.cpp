// The request queue between the two threads.
#include "host/requests.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/arena.h"

namespace zorb {

// g_lock guards the queue, g_window_gone and the answer fields of sent requests.
static std::mutex g_lock;
static std::condition_variable g_answered;
static std::deque<Request *> g_queue;
static int g_wake_fd = -1;
static bool g_window_gone = false;

// Made on the first call from either thread; it is -1 when eventfd fails.
int request_wake_fd() {
    std::lock_guard lock(g_lock);
    if (g_wake_fd < 0) g_wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return g_wake_fd;
}

void wake_host() {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(request_wake_fd(), &one, sizeof one);
}

static void push(Request *r) {
    {
        std::lock_guard lock(g_lock);
        g_queue.push_back(r);
    }
    wake_host();
}

// A posted request is heap-owned and deleted by finish_request or refuse_all_requests.
void post_request(RequestKind kind, uint32_t param) {
    push(new Request{kind, param, 0, false, false});
}

// A sent request lives on the sender's stack until answered. Once the window is gone the answer is
// 0 at once.
uint32_t send_request(RequestKind kind, uint32_t param) {
    Request r{kind, param, 0, true, false};
    {
        std::lock_guard lock(g_lock);
        if (g_window_gone) return 0;
    }
    push(&r);
    std::unique_lock lock(g_lock);
    g_answered.wait(lock, [&] { return r.answered; });
    return r.answer;
}

bool take_request(Request *&out) {
    std::lock_guard lock(g_lock);
    if (g_queue.empty()) {
        uint64_t drained;
        // Draining the eventfd counter stops poll reporting readable until the next push.
        [[maybe_unused]] ssize_t n = read(g_wake_fd, &drained, sizeof drained);
        return false;
    }
    out = g_queue.front();
    g_queue.pop_front();
    return true;
}

void finish_request(Request *r, uint32_t answer) {
    // Posted requests are freed without the lock. All waiters share one condition, so each is
    // notified and rechecks its own request.
    if (!r->sent) {
        delete r;
        return;
    }
    std::lock_guard lock(g_lock);
    r->answer = answer;
    r->answered = true;
    g_answered.notify_all();
}

void refuse_all_requests() {
    std::lock_guard lock(g_lock);
    // Sent ones are answered 0 and posted ones deleted. The flag makes every later send return 0.
    g_window_gone = true;
    for (Request *r : g_queue) {
        if (r->sent) {
            r->answer = 0;
            r->answered = true;
        } else {
            delete r;
        }
    }
    g_queue.clear();
    g_answered.notify_all();
}

uint32_t answer_commit_memory(uint32_t address) {
    // Addresses below kMemoryBlockStart are refused with 0.
    if (address < kMemoryBlockStart) return 0;
    return arena_commit(address) ? address : 0;
}

} // namespace zorb
