// The message box shown when a page cannot be opened (not enough memory for
// the band store, or the spool file cannot be created): window "Fehler!" with
// four lines; waits for Esc and restores the screen.
#pragma once

#include <string_view>

#include "core/console.h"

namespace render {

void ShowMemoryError(core::Console& console);

// The box for a stroked font that would not load (render/fonts.h): names its
// file and says that `page` ("Die Testseite") was not printed; waits for Esc.
void ShowMissingFontError(core::Console& console, int font, std::string_view page);

}  // namespace render
