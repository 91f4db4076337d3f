// Ending the run on request (*BYE, *QUIT): the start-up code supplies request_quit; the weak
// default here does nothing, so that the star commands link without it.
#pragma once

namespace zorb {

// Ends the run as the QUIT statement does.
void request_quit();

} // namespace zorb
