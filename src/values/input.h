// INPUT, INPUT LINE and LINE INPUT from the keyboard; INPUT# and READ# go to the file side.
#pragma once
#include "core/executor.h"

namespace zorb {

Flow statement_input();
Flow statement_line_input(); // after LINE INPUT

} // namespace zorb
