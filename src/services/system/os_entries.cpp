// The OS entries on the host: each calls the interpreter routine the entry names.
#include "services/system/os_entries.h"

#include "core/arena.h"
#include "core/output.h"
#include "services/files/channels.h"
#include "services/keyboard/keyboard.h"
#include "services/star/star_commands.h"
#include "vdu/canvas.h"
#include "vdu/vdu.h"

namespace zorb {

// Performs the OS entries on the host from a set of register values, and tracks the screen lock
// that machine code can hold. perform_os_entry turns csenter and csleave into taking and dropping
// that lock. It runs every other entry under ScreenLetGo, so the lock is free while the entry
// outputs and is taken back afterwards. perform maps each entry to an interpreter routine, reading
// AL, EBX or EDX and writing back AL, EAX, EDX or the carry flag. classic_entry builds the
// registers from A%, X% and Y%.
static constexpr uint32_t kCarry = 1;
static bool g_screen_held = false;

void machine_hold_screen() {
    // A repeated csenter does not lock again, so a single csleave always releases it.
    if (!g_screen_held) shadow_screen().lock.lock();
    g_screen_held = true;
}

void machine_release_screen() {
    if (!g_screen_held) return;
    g_screen_held = false;
    shadow_screen().lock.unlock();
}

// held records the state at construction, so the destructor locks again only if this object
// unlocked.
ScreenLetGo::ScreenLetGo() : held(g_screen_held) {
    if (held) shadow_screen().lock.unlock();
}
ScreenLetGo::~ScreenLetGo() {
    if (held) shadow_screen().lock.lock();
}

// Only the low byte of EAX changes: 0x12345678 with value 0x41 gives 0x12345641.
static void set_al(OsRegisters &r, int value) { r.eax = (r.eax & ~0xFFu) | uint8_t(value); }

// A command ended by 13 at a BASIC address, inside committed memory.
static const uint8_t *command_at(uint32_t addr) {
    // The scan has no bound but the 13; the pointer returned is to the first byte, not to the 13.
    for (uint32_t n = 0;; ++n)
        if (*mem(addr + n) == 13) return host(addr);
}

static void oskey(OsRegisters &r) {
    // A negative limit is a key scan, which the carry flag below always reports as answered;
    // otherwise carry is cleared when no key came.
    int32_t limit = int32_t(r.eax);
    int key = inkey(limit);
    bool found = limit < 0 || key != kNoKey; // a key scan always answers
    set_al(r, key);
    r.eflags = found ? r.eflags | kCarry : r.eflags & ~kCarry;
}

static void read_screen(OsRegisters &r) {
    uint32_t character = osbyte();
    // The top half of EAX is kept, AH gets the screen mode and AL gets bits 8 to 15 of the result,
    // while EDX gets all of it. For 0x4100 in mode 7, EAX's low half becomes 0x0741.
    r.eax = (r.eax & 0xFFFF0000u) | uint32_t(sa().vdu.mode) << 8 | character >> 8;
    r.edx = character;
}

static void perform(int entry, OsRegisters &r) {
    uint8_t al = uint8_t(r.eax);
    switch (entry) {
    case kOsbget: set_al(r, bget(int(r.ebx))); break;
    case kOsbput: bput(int(r.ebx), al); break;
    case kOsrdch: set_al(r, read_key()); break;
    case kOsasci:
        // With AL = 13, a line feed is written before the carriage return, the same pair OSNEWL
        // writes.
        if (al == 13) oswrch(10);
        oswrch(al);
        break;
    case kOsnewl:
        oswrch(10);
        oswrch(13);
        break;
    case kOswrch: oswrch(al); break;
    case kOsword: osword(mem(r.edx, 9)); break;
    case kOsbyte: read_screen(r); break;
    case kOscli: oscli(command_at(r.edx)); break;
    case kOskey: oskey(r); break;
    }
}

void perform_os_entry(int entry, OsRegisters &r) {
    if (entry == kCsenter) {
        machine_hold_screen();
    } else if (entry == kCsleave) {
        machine_release_screen();
    } else {
        ScreenLetGo let_go;
        perform(entry, r);
    }
}

uint32_t classic_entry(uint32_t address) {
    static constexpr struct {
        uint16_t address;
        OsEntry entry;
    } kClassic[] = {{0xFFE0, kOsrdch}, {0xFFE3, kOsasci}, {0xFFE7, kOsnewl}, {0xFFEE, kOswrch},
                    {0xFFF1, kOsword}, {0xFFF4, kOsbyte}, {0xFFF7, kOscli}};
    const StaticArea &s = sa();
    for (const auto &c : kClassic) {
        if (c.address != address) continue;
        uint32_t x = uint32_t(s.static_int['X' - 'A']), y = uint32_t(s.static_int['Y' - 'A']);
        // AL is A%'s low byte. EDX is X%'s low byte plus Y%'s low 24 bits shifted up by 8, so X% =
        // 0x34 and Y% = 0x12 give 0x1234.
        OsRegisters r{uint32_t(s.static_int[0]) & 0xFF, 0, 0, (x & 0xFF) + ((y & 0xFFFFFF) << 8), 0};
        perform_os_entry(c.entry, r);
        return r.edx;
    }
    raise_error(kErrAddressOutOfRange);
}

} // namespace zorb
