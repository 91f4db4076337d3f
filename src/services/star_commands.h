// Star commands: `oscli` runs one command line (the text after "*", or OSCLI's string).
#pragma once
#include <cstdint>

namespace zorb {

void oscli(const uint8_t *text);

} // namespace zorb
