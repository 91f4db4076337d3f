// Name look-up: the OS entries, our own system functions, then dlsym over the process's
// libraries. A name, once resolved, keeps its stub slot.
#include "services/system/sys_names.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "services/system/stubs.h"
#include "services/system/sys_functions.h"

namespace zorb {

static constexpr const char *kOsEntryNames[kOsEntryCount] = {
    "osbget", "osbput", "osrdch", "osasci", "osnewl", "oswrch",
    "osword", "osbyte", "oscli",  "oskey",  "csenter", "csleave"};

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
static std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> g_resolved;

// A function (not data) that the process's libraries export under this zero-terminated name.
static void *library_function(const char *name) {
    void *p = dlsym(RTLD_DEFAULT, name);
    Dl_info info;
    void *entry = nullptr;
    if (!p || !dladdr1(p, &info, &entry, RTLD_DL_SYMENT) || !entry) return nullptr;
    const ElfW(Sym) *sym = static_cast<const ElfW(Sym) *>(entry);
    int type = ELF64_ST_TYPE(sym->st_info);
    return type == STT_FUNC || type == STT_GNU_IFUNC ? p : nullptr;
}

// A resolved name keeps its slot: our own functions, then the libraries, for a zero-terminated
// name.
static uint32_t resolve(const char *name) {
    if (auto it = g_resolved.find(std::string_view(name)); it != g_resolved.end()) return it->second;
    uint32_t address = 0;
    if (const SystemFunction *f = find_system_function(name))
        address = stub_allocate(StubFunction{StubKind::Own, f->arg_count, 0, f->call, nullptr});
    else if (void *p = library_function(name))
        address = stub_allocate(StubFunction{StubKind::Native, 0, 0, nullptr, p});
    if (address != 0)
        g_resolved.emplace(name, address);
    else
        g_last_error = 0; // as the platform's look-up leaves it after a miss
    return address;
}

static uint32_t look_up(const char *name, size_t length, bool retry) {
    std::string_view key(name, length);
    for (int i = 0; i < kOsEntryCount; ++i)
        if (key == kOsEntryNames[i]) return os_entry_address(i);
    if (auto it = g_resolved.find(key); it != g_resolved.end()) return it->second;
    if (length == 0 || length > 255 || std::memchr(name, 0, length)) return 0;
    char z[257];
    std::memcpy(z, name, length);
    z[length] = 0;
    uint32_t address = resolve(z);
    if (address == 0 && retry && name[length - 1] != 'A') {
        z[length] = 'A';
        z[length + 1] = 0;
        if ((address = resolve(z)) != 0) g_resolved.emplace(key, address);
    }
    return address;
}

uint32_t sys_address_of(const char *name, size_t length) { return look_up(name, length, true); }
uint32_t sys_address_exact(const char *name, size_t length) { return look_up(name, length, false); }

} // namespace zorb
