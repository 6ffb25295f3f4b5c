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

SearchCounts RunSearchDialog(BrowserApp& app, SearchKind kind, SearchTerms& terms);

}  // namespace browser
