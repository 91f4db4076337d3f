// The system functions that reach the desktop: MessageBoxA through the host's message box and
// ShellExecuteA through the program itself or the desktop's opener.
#pragma once
#include <cstdint>

namespace zorb {

uint32_t message_box_a(const uint32_t *args);
uint32_t shell_execute_a(const uint32_t *args);

} // namespace zorb
