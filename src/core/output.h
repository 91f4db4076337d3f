// The output paths every byte of runtime output takes: `oswrch` (redirection, the VDU driver,
// spooling) and the counted path `print_char` / `print_newline` that keeps COUNT and WIDTH.
#pragma once
#include <cstdint>
#include <string_view>

namespace zorb {

void oswrch(uint8_t b);
void print_char(uint8_t b);
void print_newline();
// print_char for each byte.
void print_text(std::string_view s);

} // namespace zorb
