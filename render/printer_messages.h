// The message box shown when a page cannot be opened (not enough memory for
// the band store, or the spool file cannot be created): window "Fehler!" with
// four lines; waits for Esc and restores the screen.
#pragma once

namespace render {

void ShowMemoryError();

}  // namespace render
