// The statements of error trapping.
#pragma once
#include "core/executor.h"

namespace zorb {

Flow statement_error();
Flow statement_on_error(); // g_p after ON ERROR
Flow statement_restore_error();
Flow statement_report();

} // namespace zorb
