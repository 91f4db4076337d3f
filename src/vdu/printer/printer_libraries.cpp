// Loading cairo and libcups with dlopen, once each, and finding the functions the printer uses.
#include "vdu/printer/printer_libraries.h"

#include <dlfcn.h>

#include <cstring>
#include <initializer_list>

namespace zorb {

namespace {

struct Entry {
    const char *name;
    void *slot; // a function pointer of the table
};

bool load(const char *soname, std::initializer_list<Entry> entries) {
    void *lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    for (const Entry &e : entries) {
        void *function = dlsym(lib, e.name);
        if (!function) return false;
        std::memcpy(e.slot, &function, sizeof function);
    }
    return true;
}

} // namespace

#define ZORB_LIBRARY_ENTRY(name) Entry{#name, &table.name},

const CairoLibrary *cairo_library() {
    static CairoLibrary table{};
    static const bool loaded = load("libcairo.so.2", {ZORB_CAIRO_FUNCTIONS(ZORB_LIBRARY_ENTRY)});
    return loaded ? &table : nullptr;
}

const CupsLibrary *cups_library() {
    static CupsLibrary table{};
    static const bool loaded = load("libcups.so.2", {ZORB_CUPS_FUNCTIONS(ZORB_LIBRARY_ENTRY)});
    return loaded ? &table : nullptr;
}

#undef ZORB_LIBRARY_ENTRY

} // namespace zorb
