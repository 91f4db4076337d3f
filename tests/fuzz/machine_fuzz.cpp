// Random bytes run as machine code at a random offset, with random A%-D%, on the emulated
// processor with a short block limit: every run ends in a return or a BASIC error, never a crash
// or a hang. Memory outside the arena is the engine's to refuse, so the target checks what lies
// inside it that machine code may not change: the stub page. The fixed data is put back after
// each run (machine code may rewrite channel tables and other state, as indirection may).
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "core/arena.h"
#include "core/errors.h"
#include "host/host.h"
#include "host/keys.h"
#include "services/system/machine.h"
#include "services/system/stubs.h"
#include "values/system_variables.h"
#include "vdu/vdu.h"

using namespace zorb;

namespace {

// osrdch and oskey get a key at once instead of waiting.
class FuzzHost : public Host {
  public:
    int run(const WindowSettings &) override { return 0; }
    void want_key(bool) override { key_insert('k'); }
};

constexpr uint32_t kCode = kInitialPage + 0x10000;
constexpr uint32_t kCodeSize = 0x1000;
uint8_t g_fixed[kStubPage - kArenaBase];
uint8_t g_stubs[0x1000];

void setup_once() {
    static bool done = false;
    if (done) return;
    done = true;
    if (arena_reserve()) std::abort();
    build_system_variables();
    static FuzzHost fuzz_host;
    g_host = &fuzz_host;
    vdu_create_screen(640, 512);
    char dir[] = "/tmp/zorb-fuzz-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    machine_set_block_limit(2000);
    std::memcpy(g_fixed, host(kArenaBase), sizeof g_fixed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    setup_once();
    if (size < 18) return 0;
    uint32_t words[4];
    std::memcpy(words, data, sizeof words);
    uint32_t entry = kCode + (uint32_t(data[16]) | uint32_t(data[17]) << 8) % kCodeSize;
    data += 18, size -= 18;
    std::memset(host(kCode), 0xCC, kCodeSize);
    std::memcpy(host(kCode), data, size < kCodeSize ? size : kCodeSize);
    std::memcpy(host(kArenaBase), g_fixed, sizeof g_fixed);
    signal_flags().store(0);
    const uint32_t stack[] = {kStubReturn, kCodeSelector, 0xFFFFFFFF};
    try {
        machine_run(entry, MachineEntry{words[0], words[1], words[2], words[3], 0xFFFFFFFE, 0, kParameterBlock, 0x202},
                    stack, 3);
    } catch (const BasicError &) {
    }
    static bool stubs_known = (std::memcpy(g_stubs, host(kStubPage), sizeof g_stubs), true);
    (void)stubs_known;
    if (std::memcmp(g_stubs, host(kStubPage), sizeof g_stubs) != 0) std::abort();
    return 0;
}
