// The weak default of request_quit.
#include "services/quit.h"

namespace zorb {

[[gnu::weak]] void request_quit() {}

} // namespace zorb
