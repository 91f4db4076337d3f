// What the fuzz targets share: a program made of arbitrary bytes runs on its own interpreter
// thread until it stops or a deadline passes (then the quit signal ends it). Star commands and
// OSCLI are switched off: they could start processes.
#pragma once
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "core/arena.h"
#include "core/executor.h"
#include "core/interpreter.h"
#include "core/text.h"
#include "core/tokens.h"
#include "host/host.h"
#include "host/lifecycle.h"
#include "host/requests.h"
#include "values/system_variables.h"
#include "vdu/vdu.h"

using namespace zorb;

namespace zorb_fuzz {

// Keys are never typed: a wait for one ends the run.
class FuzzHost : public Host {
  public:
    int run(const WindowSettings &) override { return 0; }
    void want_key(bool) override { set_signal(kSignalQuit); }
};

inline Flow no_command() {
    skip_line();
    return Flow::NextLine;
}

inline void setup_once() {
    static bool done = false;
    if (done) return;
    done = true;
    if (arena_reserve()) std::abort();
    build_system_variables();
    static FuzzHost host;
    g_host = &host;
    vdu_create_screen(640, 512);
    g_statement_table[uint8_t('*')] = no_command;
    g_statement_table[kTokOscli] = no_command;
    char dir[] = "/tmp/zorb-fuzz-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
}

// Lines of at most 251 body bytes, split at the input's CRs.
inline void write_program(const uint8_t *data, size_t size) {
    uint8_t *p = host(kInitialPage);
    uint8_t *limit = p + 60000;
    uint16_t number = 10;
    while (size > 0 && p + 260 < limit) {
        size_t n = 0;
        while (n < size && n < 251 && data[n] != 13)
            ++n;
        p[0] = uint8_t(n + 4);
        p[1] = uint8_t(number);
        p[2] = uint8_t(number >> 8);
        std::memcpy(p + 3, data, n);
        p[3 + n] = 13;
        p += n + 4;
        number += 10;
        size_t used = n < size ? n + 1 : n;
        data += used;
        size -= used;
    }
    p[0] = 0;
}

inline void *run_interpreter(void *) {
    interpreter_main(false);
    return nullptr;
}

// Writes the bytes as the program's lines and runs it.
inline void run_fuzz_program(const uint8_t *data, size_t size) {
    setup_once();
    arena_reset_commit();
    signal_flags().store(0);
    write_program(data, size);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, size_t(512) << 20); // as the runtime's own
    pthread_t t;
    pthread_create(&t, &attr, run_interpreter, nullptr);
    pthread_attr_destroy(&attr);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (true) {
        Request *r;
        while (take_request(r))
            if (!serve_common_request(r)) finish_request(r);
        if (std::chrono::steady_clock::now() > deadline) set_signal(kSignalQuit);
        if (pthread_tryjoin_np(t, nullptr) == 0) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

} // namespace zorb_fuzz
