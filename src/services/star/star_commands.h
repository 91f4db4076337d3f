// Star commands: `oscli` runs one command line (the text after "*", OSCLI's string, or the oscli
// entry's), ended by 13.
#pragma once
#include <cstdint>

namespace zorb {

void oscli(const uint8_t *text);

} // namespace zorb
