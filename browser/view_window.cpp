#include "browser/view_window.h"

namespace browser {

// The lines are drawn in the 7-pixel font, so that 65 characters fit the window.
constexpr int kLineFont = 2;

void ViewWindow::DrawFrame(int mode) {
  mode_ = mode;
  if (mode == kNoView) {
    screen_.FillRectangle(164, 6, 632, 344, 1);
    return;
  }
  const ModeColours& c = colours(mode);
  screen_.Box(164, 6, 632, 344, c.frame, c.background);
  screen_.HorizontalLine(164, 632, 26, c.frame);
  const char* title = ViewTitle(mode);
  screen_.DrawText(1, title, (468 - screen_.TextWidth(1, title)) / 2 + 164, 11, c.title,
                   c.background);
}

void ViewWindow::Compose(int mode, const core::PackedDate& date, const CategoryFlags& categories,
                         DaySource& source) {
  mode_ = mode;
  const ModeColours& c = colours(mode);
  ComposeSettings settings{categories, {static_cast<char>(c.text), static_cast<char>(c.highlight)}};
  ComposeView(list_, mode, date, settings, source, [&] {
    screen_.DrawText(2, std::string(1, spinner_.Step()), 174, 13, c.text, c.background);
  });
  screen_.DrawText(2, " ", 174, 13, c.text, c.background);
  cursor_ = PageCursor{};
  ShowPage();
}

void ViewWindow::ShowPage() {
  if (mode_ == kNoView) return;
  const ModeColours& c = colours(mode_);
  const std::string indicator =
      "Seite " + std::to_string(cursor_.page) + "/" + std::to_string(list_.Pages());
  screen_.DrawPaddedText(2, indicator, 562, 13, 10, c.text, c.background);
  int k = 0;
  for (; k < kPageLines; ++k) {
    const core::Text& line = list_.line(cursor_.first_line + k);
    if (line.empty()) break;
    // Pad to 65 drawn characters; colour bytes are not drawn.
    std::size_t drawn = StripColourBytes(line).size();
    core::Text padded = line + core::Text(drawn < 65 ? 65 - drawn : 0, ' ');
    screen_.DrawText(kLineFont, padded, 170, 32 + 12 * k, c.text, c.background);
  }
  if (k < kPageLines) screen_.FillRectangle(165, 32 + 12 * k, 631, 343, c.background);
}

void ViewWindow::PreviousPage() {
  if (cursor_.Previous()) ShowPage();
}

void ViewWindow::NextPage() {
  if (cursor_.Next(list_.count())) ShowPage();
}

}  // namespace browser
