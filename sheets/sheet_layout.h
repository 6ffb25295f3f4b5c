// The page layout shared by the three sheets: the columns of one print, the pen
// that carries y down the page, the word wrap of an entry (DrawEntry) and the
// credit line at the foot.
//
// A sheet is drawn on a logical page 1600 x m units wide and 2200 high, where
// m = 3 for the 8-pin printers (types 0 and 2) and 1 otherwise; only the
// horizontal values are multiplied by m, and they are worked out afresh for
// every print. Every function here draws on the open canvas.
#pragma once

#include <string_view>
#include <vector>

#include "core/text.h"
#include "sheets/sheet_fonts.h"

namespace sheets {

constexpr int kPageHeightUnits = 2200;
constexpr int kHeadingLimitY = 1700;  // a heading is not started below this
constexpr int kEntryLimitY = 1920;    // an entry is not started below this
constexpr int kCreditY = 2100;
constexpr int kPageTopY = 8;

// 3 for printer types 0 and 2, else 1.
int WidthFactor(int printer_type);

struct SheetLayout {
  int m = 1;
  int page_width_units = 1600;
  int heading_column = 168;
  int entry_column = 188;
  int right_limit = 1540;
  int font_choice = 0;
  bool no_credit = false;

  static SheetLayout For(int printer_type, int font_choice, bool no_credit);
};

// y on the page and the line height of the role last set.
struct SheetPen {
  const SheetLayout* layout = nullptr;
  int y = kPageTopY;
  int line = 0;

  // Sets the role on the canvas and remembers its line height.
  void Role(TextRole role) { line = SetTextRole(layout->font_choice, role); }
  void NextLine() { y += line; }
};

// Draws text from text_column, breaking before the last blank that fits the
// width up to the right limit (a word without blank wider than the line stays
// whole); y advances one line per line drawn. Uses the role already set.
void DrawEntry(SheetPen& pen, int text_column, std::string_view text);
// The length of the longest prefix of text no wider than width_units.
std::size_t FittingPrefix(std::string_view text, int width_units);
// Draws text at text_column; when it is too wide, splits it once at the last
// blank that fits and draws the rest on the next line.
void DrawSplitOnce(SheetPen& pen, int text_column, std::string_view text);

// Every text of the sheets is drawn through SheetTextXY. While a log is set,
// the texts of each page's first band are recorded in it (with the page number
// given by SetSheetLogPage), so that tests can read what a page shows.
struct DrawnText {
  int page = 0;
  int x = 0;
  int y = 0;
  core::Text text;
};
void SheetTextXY(int x, int y, std::string_view text);
void SetSheetTextLog(std::vector<DrawnText>* log);
void SetSheetLogPage(int page);

// The credit text of the program, readable.
core::Text CreditText();
// Draws the credit line at the foot unless the layout says no_credit.
void CreditLine(const SheetLayout& layout);

}  // namespace sheets
