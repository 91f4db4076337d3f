// SYS, CALL and USR: their operands, the parameter block, the register contract of machine code.
#include "services/system/sys_statements.h"

#include <cstring>

#include "core/stack.h"
#include "core/tokens.h"
#include "services/system/machine.h"
#include "services/system/os_entries.h"
#include "services/system/sys_call.h"
#include "services/system/sys_names.h"
#include "values/eval.h"
#include "values/system_variables.h"
#include "values/variables.h"

namespace zorb {

static constexpr uint32_t kCallParameters = (256 - 1) / 5; // what the ParameterBlock page holds
static constexpr uint32_t kTrapFlag = 0x100, kInterruptFlag = 0x200, kReservedFlag = 0x2;

// CALL and USR at an address: a classic entry below 65536, else machine code entered with A%,
// B%, C%, D% and F% in the registers and a stack that serves a near and a far return alike.
static uint32_t enter_code(uint32_t address) {
    if (address < 65536) return classic_entry(address);
    if (!in_arena(address, 1)) raise_error(kErrAddressOutOfRange);
    const int32_t *v = sa().static_int;
    uint32_t flags = (uint32_t(v['F' - 'A']) & 0xFFFF & ~kTrapFlag) | kInterruptFlag | kReservedFlag;
    MachineEntry e{uint32_t(v[0]), uint32_t(v[1]), uint32_t(v[2]), uint32_t(v[3]), 0xFFFFFFFE, 0, kParameterBlock, flags};
    const uint32_t stack[] = {kStubReturn, kCodeSelector, 0xFFFFFFFF};
    return machine_run(address, e, stack, 3);
}

static uint32_t run_code(uint32_t address) {
    uint32_t result = enter_code(address);
    forget_lookups(); // whatever the code may have written counts as written
    return result;
}

// Each variable after the address: its slot type and address, referenced, not evaluated.
static void build_parameter_block() {
    uint8_t *block = host(kParameterBlock);
    uint32_t n = 0;
    for (; skip_spaces(), *g_p == ','; ++n) {
        ++g_p;
        skip_spaces();
        if (n == kCallParameters) raise_error(kErrIncorrectArguments);
        VarRef v;
        if (!variable_reference(v, false)) raise_error(kErrSyntax);
        block[1 + 5 * n] = v.type;
        store_u32(block + 2 + 5 * n, v.addr);
    }
    block[0] = uint8_t(n);
}

Flow statement_call() {
    uint32_t address = uint32_t(evaluate_integer());
    build_parameter_block();
    run_code(address);
    return Flow::After;
}

static Value fn_usr() { return int_value(int32_t(run_code(uint32_t(factor_integer())))); }

void register_system_functions() { function_entry(kTokUsr) = fn_usr; }

// SYS's function: a name looked up, or an address of 65536 or above.
static uint32_t sys_function() {
    Value f = evaluate();
    if (f.is_string) {
        StringValue s = f.str();
        uint32_t address = sys_address_of(reinterpret_cast<const char *>(host(s.addr)), s.len);
        if (address == 0) raise_error(kErrNoSuchSystemCall);
        return address;
    }
    uint32_t address = uint32_t(to_integer(f.num()));
    if (address < 65536) raise_error(kErrAddressOutOfRange);
    return address;
}

// Up to 16 arguments: numbers as integers, strings as zero-terminated copies on the interpreter
// stack. Returns how many.
static int sys_arguments(uint32_t *args) {
    int n = 0;
    for (; n < kMaxSysArguments && (skip_spaces(), *g_p == ','); ++n) {
        ++g_p;
        check_room();
        Value v = evaluate();
        if (!v.is_string) {
            args[n] = uint32_t(to_integer(v.num()));
            continue;
        }
        StringValue s = v.str();
        uint32_t at = stack_alloc((s.len + 4) & ~3u);
        std::memmove(host(at), host(s.addr), s.len);
        host(at)[s.len] = 0;
        args[n] = at;
    }
    return n;
}

// The screen critical section around a call that is given the off-screen image's handle.
static bool draws_on_screen(const uint32_t *args, int n) {
    uint32_t hdc = load_u32(host(system_variable_slot("memhdc%")));
    for (int i = 0; i < n; ++i)
        if (hdc != 0 && args[i] == hdc) return true;
    return false;
}

static uint32_t sys_call(uint32_t address, const uint32_t *args, int n) {
    if (const StubFunction *f = stub_function_at(address)) return call_stub(*f, args);
    if (!in_arena(address, 1)) raise_error(kErrAddressOutOfRange);
    uint32_t stack[1 + kMaxSysArguments] = {kStubReturn};
    std::memcpy(stack + 1, args, 4 * size_t(n));
    return machine_run(address, MachineEntry{0, 0, 0, 0, 0, 0, 0, kInterruptFlag | kReservedFlag}, stack, 1 + n);
}

static void store_result(uint32_t result) {
    skip_spaces();
    VarRef v;
    if (!variable_reference(v, true)) raise_error(kErrSyntax);
    if ((v.type & kSlotArray) || v.type >= kSlotString) raise_error(kErrTypeMismatch);
    store_number(v.addr, v.type, make_int(int32_t(result)));
}

Flow statement_sys() {
    uint32_t address = sys_function();
    uint32_t args[kMaxSysArguments] = {};
    uint32_t level = g_sp;
    int n = sys_arguments(args);
    uint32_t result;
    {
        ScreenReleased release;
        if (draws_on_screen(args, n)) machine_hold_screen();
        result = sys_call(address, args, n);
    }
    forget_lookups(); // whatever the function may have written counts as written
    g_sp = level;
    skip_spaces();
    if (*g_p == kTokTo) {
        ++g_p;
        store_result(result);
    }
    return Flow::After;
}

} // namespace zorb
