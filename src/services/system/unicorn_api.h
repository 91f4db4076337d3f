// The Unicorn engine's entries, loaded with dlopen on the first run of machine code, so that a
// program that never runs any does not load the library.
#pragma once
#include <unicorn/unicorn.h>

namespace zorb {

struct UnicornApi {
    decltype(&uc_open) open;
    decltype(&uc_close) close;
    decltype(&uc_ctl) ctl;
    decltype(&uc_reg_write) reg_write;
    decltype(&uc_reg_read) reg_read;
    decltype(&uc_reg_write_batch) reg_write_batch;
    decltype(&uc_reg_read_batch) reg_read_batch;
    decltype(&uc_mem_write) mem_write;
    decltype(&uc_mem_map) mem_map;
    decltype(&uc_mem_map_ptr) mem_map_ptr;
    decltype(&uc_mem_unmap) mem_unmap;
    decltype(&uc_emu_start) emu_start;
    decltype(&uc_emu_stop) emu_stop;
    decltype(&uc_hook_add) hook_add;
    decltype(&uc_context_alloc) context_alloc;
    decltype(&uc_context_save) context_save;
    decltype(&uc_context_restore) context_restore;
    decltype(&uc_context_free) context_free;
};

// The entries, nullptr when the library or one of them is missing.
const UnicornApi *unicorn_api();

} // namespace zorb
