// C functions take their 32-bit arguments widened with their sign (pointers into the arena lie
// below 2^31, so they arrive unchanged) and give back the low 32 bits of their result.
#include "services/system/sys_call.h"

#include "services/system/os_entries.h"

namespace zorb {

using Native16 = int64_t (*)(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t,
                             int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t);

static uint32_t call_native(void *f, const uint32_t *a) {
    auto w = [a](int i) { return int64_t(int32_t(a[i])); };
    return uint32_t(reinterpret_cast<Native16>(f)(w(0), w(1), w(2), w(3), w(4), w(5), w(6), w(7), w(8),
                                                   w(9), w(10), w(11), w(12), w(13), w(14), w(15)));
}

uint32_t call_stub(const StubFunction &f, const uint32_t *args) {
    switch (f.kind) {
    case StubKind::Own: return f.own(args);
    case StubKind::Native: return call_native(f.native, args);
    case StubKind::OsEntry: break;
    }
    OsRegisters r{};
    perform_os_entry(f.os_entry, r);
    return r.eax;
}

} // namespace zorb
