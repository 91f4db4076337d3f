// The twelve OS entries that machine code calls (oswrch, osbget ...) and the classic entries that
// CALL and USR reach at &FFE0-&FFF7. Each works on the registers it is called with.
#pragma once
#include <cstdint>

namespace zorb {

enum OsEntry : uint8_t {
    kOsbget, kOsbput, kOsrdch, kOsasci, kOsnewl, kOswrch,
    kOsword, kOsbyte, kOscli, kOskey, kCsenter, kCsleave
};

struct OsRegisters {
    uint32_t eax, ebx, ecx, edx, eflags;
};

void perform_os_entry(int entry, OsRegisters &r);

// CALL or USR of an address below 65536: the classic entry's action with AL = A% and EDX from X%
// and Y%; returns the EDX it leaves. Error 8 for any other address.
uint32_t classic_entry(uint32_t address);

// The screen critical section as machine code holds it: csenter takes it once however often it
// is called, and every other entry runs with it let go, so that output from inside the section
// cannot wait on itself. A call into machine code that ends still holding it lets it go.
void machine_hold_screen();
void machine_release_screen();
// Lets the section go when it ends, if machine code still holds it.
struct ScreenReleased {
    ~ScreenReleased() { machine_release_screen(); }
};
// Lets the section go, while it lives, if machine code holds it.
struct ScreenLetGo {
    ScreenLetGo();
    ~ScreenLetGo();
    bool held;
};

} // namespace zorb
