// Star commands: until the command table lands every command is unknown.
#include "services/star_commands.h"

#include "core/errors.h"

namespace zorb {

void oscli(const uint8_t *) { raise_error_with_message(254, "Bad command"); }

} // namespace zorb
