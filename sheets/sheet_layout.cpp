#include "sheets/sheet_layout.h"

#include "render/canvas.h"
#include "render/fonts.h"
#include "sheets/fixed_texts.h"

namespace sheets {

int WidthFactor(int printer_type) {
  return printer_type == 0 || printer_type == 2 ? 3 : 1;
}

SheetLayout SheetLayout::For(int printer_type, int font_choice, bool no_credit) {
  SheetLayout layout;
  layout.m = WidthFactor(printer_type);
  layout.page_width_units = 1600 * layout.m;
  layout.heading_column = 168 * layout.m;
  layout.entry_column = 188 * layout.m;
  layout.right_limit = 1600 * layout.m - 60 * layout.m;
  layout.font_choice = font_choice;
  layout.no_credit = no_credit;
  return layout;
}

std::size_t FittingPrefix(std::string_view text, int width_units) {
  // Widths grow with the length, so the longest fitting prefix is found by halving.
  std::size_t low = 0, high = text.size();
  while (low < high) {
    const std::size_t mid = (low + high + 1) / 2;
    if (render::CanvasTextWidth(text.substr(0, mid)) <= width_units)
      low = mid;
    else
      high = mid - 1;
  }
  return low;
}

void DrawEntry(SheetPen& pen, int text_column, std::string_view text) {
  const int width = pen.layout->right_limit - text_column;
  while (!text.empty()) {
    if (render::CanvasTextWidth(text) <= width) {
      SheetTextXY(text_column, pen.y, text);
      pen.NextLine();
      return;
    }
    std::size_t cut = FittingPrefix(text, width);
    const std::size_t blank = text.substr(0, cut).rfind(' ');
    std::size_t next = cut;
    if (blank != std::string_view::npos && blank > 0) {
      cut = blank;
      next = blank + 1;
    } else if (cut == 0) {
      // Not even one character fits: draw the word whole rather than loop.
      const std::size_t word = text.find(' ');
      cut = word == std::string_view::npos ? text.size() : word;
      next = word == std::string_view::npos ? text.size() : word + 1;
    }
    SheetTextXY(text_column, pen.y, text.substr(0, cut));
    pen.NextLine();
    text.remove_prefix(next);
  }
}

void DrawSplitOnce(SheetPen& pen, int text_column, std::string_view text) {
  if (text.empty()) return;
  const int width = pen.layout->right_limit - text_column;
  if (render::CanvasTextWidth(text) > width) {
    const std::size_t blank = text.substr(0, FittingPrefix(text, width)).rfind(' ');
    if (blank != std::string_view::npos && blank > 0) {
      SheetTextXY(text_column, pen.y, text.substr(0, blank));
      pen.NextLine();
      text.remove_prefix(blank + 1);
    }
  }
  SheetTextXY(text_column, pen.y, text);
  pen.NextLine();
}

namespace {
std::vector<DrawnText>* text_log = nullptr;
int log_page = 0;
}  // namespace

void SheetTextXY(int x, int y, std::string_view text) {
  render::CanvasTextXY(x, y, text);
  if (text_log && render::DevBandNumber() <= 1)
    text_log->push_back({log_page, x, y, core::Text(text)});
}

void SetSheetTextLog(std::vector<DrawnText>* log) {
  text_log = log;
}
void SetSheetLogPage(int page) {
  log_page = page;
}

core::Text CreditText() {
  return FixedText(fixed::kPalvendoCredit, 0);
}

void CreditLine(const SheetLayout& layout) {
  if (layout.no_credit) return;
  render::CanvasSetTextStyle(1, 0, 1);
  render::CanvasSetLineStyle(0, 0, 1);
  render::CanvasSetCharScale(1, 3, 1, 5);
  render::FontSetJustify(render::justify::kLeft, render::justify::kBottom);
  SheetTextXY(layout.heading_column, kCreditY, CreditText());
  render::FontSetJustify(render::justify::kLeft, render::justify::kTop);
}

}  // namespace sheets
