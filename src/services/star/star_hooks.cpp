// Weak defaults for the work other subsystems do for star commands.
#include "services/star/star_hooks.h"

namespace zorb {

[[gnu::weak]] void select_printer_font(const char *, int, int) {}
[[gnu::weak]] void select_printer(const char *) {}
[[gnu::weak]] void set_printer_margins(int, int, int, int) {}

} // namespace zorb
