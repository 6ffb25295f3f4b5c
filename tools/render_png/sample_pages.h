// Sample pages drawn on the page canvas, for looking at the renderer's output
// and for tests that compare renderings. Each function draws the whole page
// once; call it once per band.
#pragma once

namespace tools {

// Every offered font at two sizes: "Das ist <font>, Grösse 1" and "... 4".
// Logical page 1600 x 2200.
void DrawFontSamplePage();

// The composed letters of every offered font: umlauts, accents, ß, dagger.
// Logical page 1600 x 2200.
void DrawLettersSamplePage();

// Text, thick and patterned lines, rectangles, a polyline and hatching.
// Logical page 1600 x 2200.
void DrawShapesSamplePage();

}  // namespace tools
