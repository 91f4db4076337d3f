// Random byte streams into vdu_write. AddressSanitizer guards the canvas and the CharMap; the
// target itself checks that nothing else in the StaticArea or the Workspace changed.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/arena.h"
#include "vdu/vdu.h"

using namespace zorb;

namespace {
// The driver's own StaticArea fields: VduVariables, then the queue and the screen metrics.
bool drivers_byte(size_t offset) {
    return (offset >= 576 && offset < 652) || (offset >= 768 && offset < 779) ||
           (offset >= 784 && offset < 800);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static bool ready = [] {
        if (arena_reserve()) std::abort();
        vdu_create_screen(640, 512);
        return true;
    }();
    (void)ready;
    vdu_init();
    static uint8_t before_static[1024];
    static uint8_t before_workspace[kWorkspaceSize];
    std::memcpy(before_static, &sa(), sizeof before_static);
    std::memcpy(before_workspace, host(kMemoryBlockStart), kWorkspaceSize);
    for (size_t i = 0; i < size; i++) {
        try {
            vdu_write(data[i]);
        } catch (const BasicError &e) {
            if (e.number != kErrBadMode) std::abort(); // the only error the stream can raise
        }
    }
    const uint8_t *now = reinterpret_cast<const uint8_t *>(&sa());
    for (size_t i = 0; i < sizeof before_static; i++)
        if (now[i] != before_static[i] && !drivers_byte(i)) std::abort();
    // Only the UserCharacters table may change in the Workspace.
    uint32_t chars = kUserCharacters - kMemoryBlockStart;
    const uint8_t *ws = host(kMemoryBlockStart);
    if (std::memcmp(ws, before_workspace, chars) != 0 ||
        std::memcmp(ws + chars + 2048, before_workspace + chars + 2048,
                    kWorkspaceSize - chars - 2048) != 0)
        std::abort();
    return 0;
}
