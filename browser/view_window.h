// The view window on the right: its frame and title per view mode, the line
// list composed for a day, the progress indicator while composing, and the
// pages of 26 lines.
#pragma once

#include <array>

#include "browser/compose_view.h"
#include "browser/graphics_screen.h"
#include "browser/line_list.h"

namespace browser {

struct ModeColours {
  int background = 1, text = 0, highlight = 14, frame = 0, title = 0;
};

class ViewWindow {
 public:
  explicit ViewWindow(GraphicsScreen& screen) : screen_(screen) {}

  // Colours of the six modes (index 1-6; 0 is unused).
  void set_colours(const std::array<ModeColours, 7>& colours) { colours_ = colours; }
  const ModeColours& colours(int mode) const { return colours_[mode >= 1 && mode <= 6 ? mode : 1]; }

  // Mode 0 clears the view area to blue; else the window and its title.
  void DrawFrame(int mode);
  // Composes the list of the mode for the date and shows page 1.
  void Compose(int mode, const core::PackedDate& date, const CategoryFlags& categories,
               DaySource& source);
  void ShowPage();
  void PreviousPage();
  void NextPage();

  const LineList& lines() const { return list_; }
  const PageCursor& cursor() const { return cursor_; }
  int pages() const { return list_.Pages(); }

 private:
  GraphicsScreen& screen_;
  std::array<ModeColours, 7> colours_{};
  int mode_ = 0;
  LineList list_;
  PageCursor cursor_;
  ProgressSpinner spinner_;
};

}  // namespace browser
