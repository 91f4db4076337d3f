// The inline assembler's statement: "[" assembles up to "]".
#pragma once
#include "core/executor.h"

namespace zorb {

// The OPT value is the high four bits of OptionFlags.
enum OptBit : uint8_t {
    kOptList = 0x10,         // OPT 1: list each statement
    kOptReportErrors = 0x20, // OPT 2: report errors; while clear a missing name reads as P%
    kOptOffset = 0x40,       // OPT 4: store the bytes at O%
};

// g_p after "[".
Flow statement_assemble();

} // namespace zorb
