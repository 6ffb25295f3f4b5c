#include "render/test_print.h"

#include <string>

#include "core/colour_roles.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "render/canvas.h"
#include "render/fonts.h"
#include "render/printer_messages.h"
#include "render/printer_select.h"

namespace render {
namespace {

constexpr TestPrintLine kRows[8][2] = {
    {{1, 1.0, 1.0, 2, 132}, {1, 0.33, 0.33, 1, 44}},
    {{3, 1.0, 1.0, 2, 132}, {3, 0.33, 0.33, 1, 42}},
    {{4, 1.125, 1.0, 2, 132}, {4, 0.45, 0.4, 1, 46}},
    {{5, 1.0, 1.0, 2, 140}, {5, 0.33, 0.33, 1, 42}},
    {{6, 1.0, 1.0, 2, 140}, {6, 0.4, 0.4, 1, 42}},
    {{7, 1.0, 1.0, 2, 138}, {7, 0.4, 0.4, 1, 42}},
    {{8, 1.0, 1.0, 2, 132}, {8, 0.33, 0.33, 1, 42}},
    {{9, 0.66, 0.5, 2, 124}, {9, 0.25, 0.2, 1, 42}},
};

constexpr int kStatusRow = 25;
constexpr int kMessagePageBand = 17;  // "Seite     Bereich"
constexpr int kKeysAbort = 17;        // "[Esc] Abbrechen, wenn Bereich fertig"
constexpr int kMessageAborted = 2;    // "Druck abgebrochen!"

}  // namespace

const TestPrintLine& TestPrintRow(int i, int k) {
  return kRows[i & 7][k == 1 ? 0 : 1];
}

void DrawTestPage() {
  FontSetJustify(justify::kLeft, justify::kTop);
  for (int i = 0; i < 8; ++i) {
    int y = 220 * i + 8;
    for (int k : {1, 4}) {
      const TestPrintLine& row = TestPrintRow(i, k);
      CanvasSetTextStyle(row.font, 0, 1);
      CanvasSetLineStyle(0, 0, row.thickness_dots);
      CanvasSetCharSize(row.rx, row.ry);
      CanvasMoveTo(168, y);
      const char* name = FontEntry(row.font).shown_name;
      CanvasText("Das ist " + std::string(name ? name : "") + ", Gr\x94sse " + std::to_string(k));
      y += row.advance_units;
    }
  }
}

bool TestPrint(core::Console& console, const platform::Machine& machine,
               const PrinterConfig& config) {
  const int result = TestPrintPage(console, machine, config);
  if (result == kTestPageFontMissing)
    ShowMissingFontError(console, FontMissing(), "Die Testseite");
  else if (result > 0 || result < -1)
    ShowMemoryError(console);
  // A sent page has its outcome on the message line already. Otherwise the
  // line still holds the band count and the spinner: say what happened.
  if (result == -1) core::ShowMessage(console, kMessageAborted);
  if (result != 0 && result != -1) core::ShowMessage(console, 0);
  return result == 0;
}

int TestPrintPage(core::Console& console, const platform::Machine& machine,
                  const PrinterConfig& config) {
  CanvasSetPageSize(1600, 2200);
  PrinterSelect(console, *machine.ports, *machine.files, config, "Probedruck");
  PrinterConfig layout = config;
  layout.type = LayoutType(config);
  const PageFormat page = SheetPageFormat(layout);
  CanvasOpen(page.mode, page.width_dots, page.height_dots, machine.ems);
  if (const int result = CanvasResult(); result != 0) {
    PrinterDeselect();
    return result;
  }
  const std::uint8_t colour = core::ColourOf(console, core::Role::kStatusLine);
  core::ShowKeys(console, kKeysAbort);
  core::ShowMessage(console, kMessagePageBand);
  core::WriteAt(console, 8, kStatusRow, colour, "1");
  FontForgetMissing();
  bool font_missing = false;
  do {
    const std::string band = std::to_string(DevBandNumber()) + "/" + std::to_string(DevBandCount());
    core::WriteField(console, 20, kStatusRow, 9, colour, band);
    DrawTestPage();
    // A page that shows the fonts is no test without one of them.
    if (FontMissing() != 0) {
      font_missing = true;
      DevAbortPage();
      break;
    }
    CanvasNextBand();
  } while (!CanvasDone() && !CanvasAborted());
  const bool aborted = CanvasAborted();
  CanvasClose();
  PrinterDeselect();
  if (font_missing) return kTestPageFontMissing;
  return aborted ? -1 : 0;
}

}  // namespace render
