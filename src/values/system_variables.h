// The 13 system variables (@memhdc% ... @cmd$): a fixed chain of records in the StaticArea,
// built once at process start and never cleared.
#pragma once
#include <cstdint>

namespace zorb {

// Builds the chain (idempotent) and points @cmd$ at the command line.
void build_system_variables();
void set_command_line(uint32_t address, uint32_t length);
// Head of the chain, for the variable search.
uint32_t system_variables_head();
// The slot of a system integer variable by its name tail (for example "msg%").
uint32_t system_variable_slot(const char *tail);

// The ArrayBlock of @hfile%(: one dimension of 13 elements, in the fixed data.
inline constexpr uint32_t kHfileElements = 13;

} // namespace zorb
