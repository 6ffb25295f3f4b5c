// The dialogs of the five searches and their progress window: the terms are
// typed into the dialog, Enter scans the chronicle and stops at each hit, Esc
// (or Enter with every field empty) closes the search. The screen is saved on
// entry and restored on the way out; the shown date does not change.
#pragma once

#include <vector>

#include "browser/browser_app.h"
#include "browser/search_scan.h"

namespace browser {

// The search of a main-loop command (Shift+F4 ... Shift+F9); false for others.
bool SearchKindOfCommand(int command, SearchKind* kind);

struct SearchCounts {
  long hits = 0;                        // hits shown
  long entries = 0;                     // entries read (progress steps)
  std::vector<core::Text> first_lines;  // the first result line of each hit shown
};

// The progress window of a search's scan and where a hit's lines go in it
// (font 1, 12 pixels high; later lines follow every 15 pixels).
struct ScanWindow {
  static constexpr int kResultLineHeight = 12;
  static constexpr int kResultClearance = 4;  // blank rows kept above the lower line
  int x1, y1, x2, y2;
  const char* title;
  int first_y, second_y;
  // The line above the progress bar.
  int LowerLineY() const { return y2 - 40; }
  // Top of line `line` (from 0) of a hit; -1 when the line would come closer
  // than kResultClearance to the lower line, and is left out.
  int LineTop(std::size_t line) const;
};
ScanWindow ScanWindowOf(SearchKind kind);

SearchCounts RunSearchDialog(BrowserApp& app, SearchKind kind, SearchTerms& terms);

}  // namespace browser
