// The engine: set-up and mapping, the hooks, and the run loop. Hooks only record why the engine
// must stop and stop it; the work (a service, an error, Escape) is done after uc_emu_start
// returns, so no exception ever passes through the engine.
#include "services/system/machine.h"

#include <csetjmp>
#include <csignal>

#include "core/arena.h"
#include "core/errors.h"
#include "core/interpreter.h"
#include "core/static_area.h"
#include "services/files/files_errors.h"
#include "services/system/code_pages.h"
#include "services/system/os_entries.h"
#include "services/system/sys_call.h"
#include "services/system/unicorn_api.h"

namespace zorb {

namespace {

constexpr uint32_t kGdtPage = 0xFFFFF000; // engine-only, outside the arena
constexpr uint16_t kDataSelector = 0x10;

enum class Stop : uint8_t { None, Service, Signal, Limit, Interrupt };

struct Engine {
    enum { Unmade, Ready, Failed } state = Unmade;
    const UnicornApi *api = nullptr;
    uc_engine *uc = nullptr;
    uc_context *clean = nullptr;
    uint32_t mapped_end = 0; // end of the region from the system stack up
};

struct Run {
    Stop stop = Stop::None;
    uint32_t service = 0;   // the stub address reached
    uint32_t resume_at = 0; // a stub address whose service is done: let its RET run
    uint64_t blocks_left = 0;
};

Engine g_engine;
Run g_run;
uint64_t g_block_limit = 0;

void stop(Stop why) {
    g_run.stop = why;
    g_engine.api->emu_stop(g_engine.uc);
}

void on_stub(uc_engine *, uint64_t address, uint32_t, void *) {
    if (address == g_run.resume_at) {
        g_run.resume_at = 0;
        return;
    }
    if (!stub_function_at(uint32_t(address))) return;
    g_run.service = uint32_t(address);
    stop(Stop::Service);
}

void on_block(uc_engine *, uint64_t address, uint32_t size, void *) {
    code_executed(uint32_t(address), size);
    if (signal_flags().load(std::memory_order_relaxed) & (kSignalEscape | kSignalQuit)) stop(Stop::Signal);
    else if (--g_run.blocks_left == 0) stop(Stop::Limit);
}

void on_interrupt(uc_engine *, uint32_t, void *) { stop(Stop::Interrupt); }

bool check(uc_err e) { return e == UC_ERR_OK; }

bool map_host(uint32_t lo, uint32_t hi, uint32_t perms) {
    return check(g_engine.api->mem_map_ptr(g_engine.uc, lo, hi - lo, perms, host(lo)));
}

uint32_t committed_end() { return (g_committed_top.load() + 0xFFF) & ~0xFFFu; }

bool set_up_segments() {
    const UnicornApi &a = *g_engine.api;
    uc_engine *uc = g_engine.uc;
    const uint64_t gdt[3] = {0, 0x00CF9B000000FFFFull, 0x00CF93000000FFFFull}; // null, code, data
    if (!check(a.mem_map(uc, kGdtPage, 0x1000, UC_PROT_READ)) || !check(a.mem_write(uc, kGdtPage, gdt, sizeof gdt)))
        return false;
    uc_x86_mmr gdtr{};
    gdtr.base = kGdtPage;
    gdtr.limit = sizeof gdt - 1;
    uint16_t cs = uint16_t(kCodeSelector), ds = kDataSelector, fpcw = 0x037F;
    uint32_t mxcsr = 0x1F80;
    bool ok = check(a.reg_write(uc, UC_X86_REG_GDTR, &gdtr)) && check(a.reg_write(uc, UC_X86_REG_CS, &cs));
    for (int s : {UC_X86_REG_SS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_FS, UC_X86_REG_GS})
        ok = ok && check(a.reg_write(uc, s, &ds));
    return ok && check(a.reg_write(uc, UC_X86_REG_FPCW, &fpcw)) && check(a.reg_write(uc, UC_X86_REG_MXCSR, &mxcsr));
}

// Fixed data below the stub page, the stub page (read and run only), the free fixed data, the
// stack's guard (read only), then the stack and the committed MemoryBlock as one region.
bool map_memory() {
    g_engine.mapped_end = committed_end();
    return map_host(kArenaBase, kStubPage, UC_PROT_ALL) &&
           map_host(kStubPage, kStubPage + 0x1000, UC_PROT_READ | UC_PROT_EXEC) &&
           map_host(kStubPage + 0x1000, kSystemStackGuard, UC_PROT_ALL) &&
           map_host(kSystemStackGuard, kSystemStackBase, UC_PROT_READ) &&
           map_host(kSystemStackBase, g_engine.mapped_end, UC_PROT_ALL);
}

bool add_hooks() {
    const UnicornApi &a = *g_engine.api;
    uc_hook h;
    return check(a.hook_add(g_engine.uc, &h, UC_HOOK_CODE, reinterpret_cast<void *>(on_stub), nullptr, kStubPage,
                            kStubPage + 0xFFF)) &&
           check(a.hook_add(g_engine.uc, &h, UC_HOOK_BLOCK, reinterpret_cast<void *>(on_block), nullptr, 1, 0)) &&
           check(a.hook_add(g_engine.uc, &h, UC_HOOK_INTR, reinterpret_cast<void *>(on_interrupt), nullptr, 1, 0));
}

// The engine's translator aborts the process on some invalid instructions (a far JMP or CALL
// through a register: it loads an address it never computed, and gives up). An abort raised
// while the engine runs on this thread comes back to run_engine instead: that engine is closed
// (the abort leaves it between two translations, which closing does not mind) and a new one is
// made at the next call.
thread_local sigjmp_buf *t_engine_abort = nullptr;
struct sigaction g_previous_abort;

void on_abort(int sig, siginfo_t *info, void *context) {
    if (t_engine_abort) siglongjmp(*t_engine_abort, 1);
    // Anyone else's abort: what was there before us handles it.
    if (g_previous_abort.sa_flags & SA_SIGINFO) g_previous_abort.sa_sigaction(sig, info, context);
    else if (g_previous_abort.sa_handler != SIG_DFL && g_previous_abort.sa_handler != SIG_IGN)
        g_previous_abort.sa_handler(sig);
}

void catch_engine_aborts() {
    struct sigaction act {};
    act.sa_sigaction = on_abort;
    act.sa_flags = SA_SIGINFO;
    sigemptyset(&act.sa_mask);
    sigaction(SIGABRT, &act, &g_previous_abort);
}

bool create_engine() {
    g_engine.api = unicorn_api();
    if (!g_engine.api) return false;
    const UnicornApi &a = *g_engine.api;
    if (!check(a.open(UC_ARCH_X86, UC_MODE_32, &g_engine.uc))) return false;
    static bool catching = (catch_engine_aborts(), true);
    (void)catching;
    stub_page_write();
    return map_memory() && set_up_segments() && add_hooks() && check(a.context_alloc(g_engine.uc, &g_engine.clean)) &&
           check(a.context_save(g_engine.uc, g_engine.clean));
}

void remove_translations(uint32_t lo, uint32_t hi) {
    g_engine.api->ctl(g_engine.uc, UC_CTL_WRITE(UC_CTL_TB_REMOVE_CACHE, 2), uint64_t(lo), uint64_t(hi));
}

// The engine, its mapping following the committed memory, and no stale translation.
void prepare_engine() {
    if (g_engine.state == Engine::Unmade) g_engine.state = create_engine() ? Engine::Ready : Engine::Failed;
    if (g_engine.state == Engine::Failed) raise_file_error(kErrDeviceUnavailable);
    uint32_t end = committed_end();
    if (end != g_engine.mapped_end) {
        const UnicornApi &a = *g_engine.api;
        remove_translations(kArenaBase, g_engine.mapped_end);
        code_pages_forget();
        a.mem_unmap(g_engine.uc, kSystemStackBase, g_engine.mapped_end - kSystemStackBase);
        g_engine.mapped_end = end;
        if (!map_host(kSystemStackBase, end, UC_PROT_ALL)) raise_file_error(kErrDeviceUnavailable);
    }
    code_pages_check(kArenaBase, g_engine.mapped_end, remove_translations);
}

uint32_t read_reg(int id) {
    uint32_t v = 0;
    g_engine.api->reg_read(g_engine.uc, id, &v);
    return v;
}
void write_reg(int id, uint32_t v) { g_engine.api->reg_write(g_engine.uc, id, &v); }

// An OS entry works on the registers; a function takes the words above its return address (our
// own functions exactly their count, C functions as many of the 16 as lie in the arena).
void perform_service(uint32_t address) {
    const StubFunction &f = *stub_function_at(address);
    if (f.kind == StubKind::OsEntry) {
        OsRegisters r{read_reg(UC_X86_REG_EAX), read_reg(UC_X86_REG_EBX), read_reg(UC_X86_REG_ECX),
                      read_reg(UC_X86_REG_EDX), read_reg(UC_X86_REG_EFLAGS)};
        perform_os_entry(f.os_entry, r);
        write_reg(UC_X86_REG_EAX, r.eax);
        write_reg(UC_X86_REG_EDX, r.edx);
        write_reg(UC_X86_REG_EFLAGS, r.eflags);
        return;
    }
    uint32_t args[kMaxSysArguments] = {};
    uint32_t at = read_reg(UC_X86_REG_ESP) + 4;
    int needed = f.kind == StubKind::Own ? f.arg_count : 0;
    for (int i = 0; i < kMaxSysArguments; ++i, at += 4) {
        if (in_arena(at, 4)) args[i] = load_u32(host(at));
        else if (i < needed) raise_error(kErrAddressOutOfRange);
    }
    ScreenLetGo let_go;
    write_reg(UC_X86_REG_EAX, call_stub(f, args));
}

// uc_emu_start from begin; an abort inside the engine is a machine code fault.
uc_err run_engine(uint32_t begin) {
    sigjmp_buf jump;
    if (sigsetjmp(jump, 1)) {
        t_engine_abort = nullptr;
        g_engine.api->context_free(g_engine.clean);
        g_engine.api->close(g_engine.uc);
        g_engine = Engine{};
        code_pages_forget();
        raise_error_with_message(kErrMachineCodeFault, "Machine code fault");
    }
    t_engine_abort = &jump;
    uc_err err = g_engine.api->emu_start(g_engine.uc, begin, kStubReturn, 0, 0);
    t_engine_abort = nullptr;
    return err;
}

[[noreturn]] void fault(uc_err e) {
    switch (e) {
    case UC_ERR_READ_UNMAPPED:
    case UC_ERR_WRITE_UNMAPPED:
    case UC_ERR_FETCH_UNMAPPED:
    case UC_ERR_READ_PROT:
    case UC_ERR_WRITE_PROT:
    case UC_ERR_FETCH_PROT:
    case UC_ERR_READ_UNALIGNED:
    case UC_ERR_WRITE_UNALIGNED:
    case UC_ERR_FETCH_UNALIGNED: raise_error(kErrAddressOutOfRange);
    default: raise_error_with_message(kErrMachineCodeFault, "Machine code fault");
    }
}

} // namespace

void machine_set_block_limit(uint64_t blocks) { g_block_limit = blocks; }

uint32_t machine_run(uint32_t entry, const MachineEntry &e, const uint32_t *words, int count) {
    prepare_engine();
    ScreenReleased release;
    const UnicornApi &a = *g_engine.api;
    uint32_t esp = kSystemStackTop - 4 * uint32_t(count);
    for (int i = 0; i < count; ++i) store_u32(host(esp + 4 * uint32_t(i)), words[i]);
    a.context_restore(g_engine.uc, g_engine.clean);
    int ids[] = {UC_X86_REG_EAX, UC_X86_REG_EBX, UC_X86_REG_ECX, UC_X86_REG_EDX, UC_X86_REG_ESI,
                 UC_X86_REG_EDI, UC_X86_REG_EBP, UC_X86_REG_ESP, UC_X86_REG_EFLAGS};
    uint32_t values[] = {e.eax, e.ebx, e.ecx, e.edx, e.esi, e.edi, e.ebp, esp, e.eflags};
    void *const ptrs[] = {&values[0], &values[1], &values[2], &values[3], &values[4],
                          &values[5], &values[6], &values[7], &values[8]};
    a.reg_write_batch(g_engine.uc, ids, ptrs, 9);
    g_run = Run{};
    g_run.blocks_left = g_block_limit ? g_block_limit : ~uint64_t(0);
    for (uint32_t begin = entry;;) {
        uc_err err = run_engine(begin);
        Stop why = g_run.stop;
        g_run.stop = Stop::None;
        begin = read_reg(UC_X86_REG_EIP);
        if (err != UC_ERR_OK) fault(err);
        switch (why) {
        case Stop::None:
            if (begin == kStubReturn) return read_reg(UC_X86_REG_EAX);
            fault(UC_ERR_EXCEPTION); // HLT
        case Stop::Service:
            perform_service(g_run.service);
            code_pages_check(kArenaBase, g_engine.mapped_end, remove_translations);
            g_run.resume_at = begin;
            break;
        case Stop::Signal: escape_check(); break;
        case Stop::Limit: raise_error(kErrEscape);
        case Stop::Interrupt: fault(UC_ERR_EXCEPTION);
        }
    }
}

} // namespace zorb
