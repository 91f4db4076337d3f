// The pages of the arena that hold machine code the engine has translated, each with a copy of
// its bytes as they were: before machine code runs again, a page whose bytes have changed (BASIC
// stored into it, the assembler rewrote it, a file was loaded over it) has its translations
// removed, so the new bytes run. Changes that machine code makes to itself the engine sees alone.
#pragma once
#include <cstdint>

namespace zorb {

// The engine ran a block of `size` bytes at `address` (the block hook; allocates nothing).
void code_executed(uint32_t address, uint32_t size);

// Calls `remove` over every range whose translations must go, and takes new copies. When more
// pages ran than are kept, the whole of [lo, hi) goes and tracking starts afresh.
using RemoveTranslations = void (*)(uint32_t lo, uint32_t hi);
void code_pages_check(uint32_t lo, uint32_t hi, RemoveTranslations remove);

// Forgets every page (after all translations were removed).
void code_pages_forget();

} // namespace zorb
