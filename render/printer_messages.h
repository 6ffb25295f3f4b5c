// The message box shown when a page cannot be opened (not enough memory for
// the band store, or the spool file cannot be created): window "Fehler!" with
// four lines; waits for Esc and restores the screen. And the box for a font
// that would not load.
#pragma once

namespace render {

void ShowMemoryError();

// The message box for a page left unprinted because the stroked font `font`
// (render/fonts.h) would not load: window "Fehler!" naming the file; waits for
// Esc and restores the screen.
void ShowMissingFont(int font);

}  // namespace render
