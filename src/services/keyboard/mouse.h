// The MOUSE statement: the pointer's position and buttons into three variables, MOUSE ON and
// MOUSE OFF for the pointer's shape over the window.
#pragma once
#include "core/executor.h"

namespace zorb {

Flow statement_mouse();

// The pointer shape @hcsr% names: the system cursor's resource number (32512 the arrow, 32513
// the I-beam, 32514 the hourglass, 32515 the cross, 32516 the up arrow, 32640-32646 the sizing
// shapes, 32648 "no", 32649 the hand, 32650 arrow and hourglass, 32651 help), 0 for none.
inline constexpr int32_t kArrowCursor = 32512;

} // namespace zorb
