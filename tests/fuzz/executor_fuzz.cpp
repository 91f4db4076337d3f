// Fuzz target: arbitrary bytes become the lines of a tokenized program, which runs until it stops
// or a deadline passes.
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    zorb_fuzz::run_fuzz_program(data, size);
    return 0;
}
