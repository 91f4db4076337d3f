// Process start and shut-down: trailer, program file, arena, window host, interpreter thread.
#pragma once

namespace zorb {

int start_process(int argc, char **argv);

} // namespace zorb
