// Loading the Unicorn library.
#include "services/system/unicorn_api.h"

#include <dlfcn.h>

namespace zorb {

// Casts the dlsym result to the entry's own pointer type; false when the library exports no such
// name.
template <typename F> static bool load(void *lib, F &entry, const char *name) {
    entry = reinterpret_cast<F>(dlsym(lib, name));
    return entry != nullptr;
}

// The && chain stops at the first missing entry and returns false, so a partly filled table is
// never handed out.
static bool load_all(void *lib, UnicornApi &a) {
    return load(lib, a.open, "uc_open") && load(lib, a.close, "uc_close") && load(lib, a.ctl, "uc_ctl") &&
           load(lib, a.reg_write, "uc_reg_write") && load(lib, a.reg_read, "uc_reg_read") &&
           load(lib, a.reg_write_batch, "uc_reg_write_batch") &&
           load(lib, a.reg_read_batch, "uc_reg_read_batch") && load(lib, a.mem_write, "uc_mem_write") &&
           load(lib, a.mem_map, "uc_mem_map") && load(lib, a.mem_map_ptr, "uc_mem_map_ptr") &&
           load(lib, a.mem_unmap, "uc_mem_unmap") && load(lib, a.emu_start, "uc_emu_start") &&
           load(lib, a.emu_stop, "uc_emu_stop") && load(lib, a.hook_add, "uc_hook_add") &&
           load(lib, a.context_alloc, "uc_context_alloc") && load(lib, a.context_save, "uc_context_save") &&
           load(lib, a.context_restore, "uc_context_restore") && load(lib, a.context_free, "uc_context_free");
}

// The lambda runs once, on the first call, as a function-local static initializer; later calls
// return its result unchanged, nullptr included, without trying the library again.
const UnicornApi *unicorn_api() {
    static UnicornApi api;
    static const UnicornApi *loaded = [] {
        // RTLD_LOCAL keeps the library's symbols out of dlsym(RTLD_DEFAULT) look-ups, so SYS names
        // cannot resolve to Unicorn's functions.
        void *lib = dlopen("libunicorn.so.2", RTLD_NOW | RTLD_LOCAL);
        return lib && load_all(lib, api) ? &api : nullptr;
    }();
    return loaded;
}

} // namespace zorb
