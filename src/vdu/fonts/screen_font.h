// The screen font that *FONT selects, and its release when a mode selects a font of its own.
#pragma once

namespace zorb {

// Deletes the named screen font, if one was selected; the caller holds the screen's lock and has
// already selected another font.
void release_named_screen_font();

} // namespace zorb
