// The statement executor.
#include "core/executor.h"

namespace zorb {

void run_program() {}

void resume_at_handler() {}

} // namespace zorb
