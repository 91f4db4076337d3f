// Ending the run on request (*BYE, *QUIT), as the QUIT statement does; the interpreter defines it.
#pragma once

namespace zorb {

// Ends the run as the QUIT statement does.
void request_quit();

} // namespace zorb
