// Fuzz target: arbitrary text between "[" and "]". The first input byte picks OPT, the next four
// P% (0 keeps it in a DIM block) and O%: code aimed anywhere must give errors, never a crash or a
// write outside the arena.
#include <string>

#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 5) return 0;
    uint32_t target = uint32_t(data[1]) | uint32_t(data[2]) << 8 | uint32_t(data[3]) << 16 |
                      uint32_t(data[4]) << 24;
    std::string program = "DIM c% 4000:P%=c%:O%=c%+2000";
    if (target != 0) program += ":P%=" + std::to_string(int32_t(target)) + ":O%=P%";
    program += ":[OPT " + std::to_string(data[0] & 15) + "\r";
    program.resize(tokenize(reinterpret_cast<uint8_t *>(program.data()),
                            reinterpret_cast<uint8_t *>(program.data()), true, false));
    program += "\r";
    program.append(reinterpret_cast<const char *>(data + 5), size - 5);
    program += "\r]\r";
    zorb_fuzz::run_fuzz_program(reinterpret_cast<const uint8_t *>(program.data()), program.size());
    return 0;
}
