// The test page of the printer configuration: every offered stroked font in
// two sizes ("Das ist <font>, Grösse 1" and "... Grösse 4"), on a logical page
// of 1600 x 2200, with the configured driver and the test page's dots
// (render/printer_select.h). Shows the band progress on the status line
// ("Seite 1 Bereich b/n"); a page that cannot be opened shows the memory
// message, a font that would not load its own box. The finished page is sent
// like any other.
#pragma once

#include "core/console.h"
#include "platform/machine.h"
#include "render/printer_types.h"

namespace render {

struct TestPrintLine {
  int font;
  double rx, ry;
  int thickness_dots;
  int advance_units;
};

// Row i (0-7) of the page, size k = 1 (large) or 4 (small).
const TestPrintLine& TestPrintRow(int i, int k);

// Draws the page content once (one band's pass).
void DrawTestPage();

// The whole test print through the machine's ports, its bands in the
// machine's expanded memory; false when the page could not be opened (after the
// memory message), lacked a font (after its message) or was broken off.
bool TestPrint(core::Console& console, const platform::Machine& machine,
               const PrinterConfig& config);
// The page without the memory message: 0 printed, -1 broken off with Esc,
// kTestPageFontMissing when a font would not load (FontMissing names it; the
// page is dropped, never sent with its text left out), else the canvas's open
// result (render/canvas.h).
constexpr int kTestPageFontMissing = -100;
int TestPrintPage(core::Console& console, const platform::Machine& machine,
                  const PrinterConfig& config);

}  // namespace render
