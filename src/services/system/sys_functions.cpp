// The table of our own system functions and the simple ones among them.
#include "services/system/sys_functions.h"

#include <strings.h>

#include <cstring>

#include "core/arena.h"
#include "core/static_area.h"
#include "host/keys.h"
#include "services/keyboard/clock.h"
#include "services/system/sys_desktop.h"
#include "services/system/sys_names.h"

namespace zorb {

uint32_t g_last_error = 0;

static constexpr uint32_t kErrorModNotFound = 126, kErrorProcNotFound = 127;

static uint32_t get_tick_count(const uint32_t *) { return tick_count_ms(); }

static uint32_t get_last_error(const uint32_t *) { return g_last_error; }

static uint32_t set_last_error(const uint32_t *a) {
    g_last_error = a[0];
    return 0;
}

// Sleeps in short slices and wakes early for Escape or the window's close, which the interpreter
// then serves as after any statement.
static uint32_t sleep_ms(const uint32_t *a) {
    uint32_t start = tick_count_ms();
    for (uint32_t gone = 0; gone < a[0]; gone = tick_count_ms() - start) {
        if (signal_flags().load() & (kSignalEscape | kSignalQuit)) break;
        interpreter_sleep(int(a[0] - gone < 10 ? a[0] - gone : 10));
    }
    return 0;
}

// Module handles: the program's own for a null name, one for each library the platform's
// programs name (with or without ".DLL", any case), none for anything else.
static constexpr const char *kModules[] = {"KERNEL32", "USER32",   "GDI32",    "COMCTL32",
                                           "WINMM",    "ADVAPI32", "COMDLG32", "SHELL32"};
static constexpr uint32_t kProgramModule = 0x00400000;

static uint32_t get_module_handle(const uint32_t *a) {
    if (a[0] == 0) return kProgramModule;
    uint32_t n = checked_text_length(a[0], 256);
    const char *name = reinterpret_cast<const char *>(host(a[0]));
    if (n > 4 && strncasecmp(name + n - 4, ".DLL", 4) == 0) n -= 4;
    for (uint32_t i = 0; i < std::size(kModules); ++i)
        if (std::strlen(kModules[i]) == n && strncasecmp(name, kModules[i], n) == 0)
            return kProgramModule + 0x10000 * (i + 1);
    g_last_error = kErrorModNotFound;
    return 0;
}

// The address of a function by name, as SYS finds it (the module is not consulted); an ordinal
// (a "name" below 65536) finds nothing.
static uint32_t get_proc_address(const uint32_t *a) {
    uint32_t address = 0;
    if (a[1] >= 65536) {
        uint32_t n = checked_text_length(a[1], 256);
        address = sys_address_exact(reinterpret_cast<const char *>(host(a[1])), n);
    }
    if (address == 0) g_last_error = kErrorProcNotFound;
    return address;
}

static constexpr SystemFunction kFunctions[] = {
    {"GetTickCount", 0, get_tick_count},
    {"timeGetTime", 0, get_tick_count},
    {"GetLastError", 0, get_last_error},
    {"SetLastError", 1, set_last_error},
    {"Sleep", 1, sleep_ms},
    {"GetModuleHandleA", 1, get_module_handle},
    {"GetProcAddress", 2, get_proc_address},
    {"MessageBoxA", 4, message_box_a},
    {"ShellExecuteA", 6, shell_execute_a},
};

const SystemFunction *find_system_function(const char *name) {
    for (const SystemFunction &f : kFunctions)
        if (std::strcmp(f.name, name) == 0) return &f;
    return nullptr;
}

} // namespace zorb
