// Name look-up for SYS and the assembler's CALL "name": every function that BASIC or machine code
// can reach by name (the OS entries, our own system functions, the C functions of the process's
// libraries) has a 32-bit address in the stub page, so SYS, CALL and machine code call it alike.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zorb {

// The address of the named function, 0 when there is none. The name is `length` bytes (no
// terminator needed); case matters. Searched in order: the twelve OS entries, our own system
// functions, then the process's libraries; when nothing is found and the name does not end in
// "A", the last two once more with "A" appended.
uint32_t sys_address_of(const char *name, size_t length);
// The same without the retry (GetProcAddress).
uint32_t sys_address_exact(const char *name, size_t length);

} // namespace zorb
