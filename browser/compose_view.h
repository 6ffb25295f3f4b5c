// Composing the view window's list for a date and a view mode: the records of
// the day from a DaySource, turned into lines with the list rules of each mode.
#pragma once

#include "browser/day_source.h"
#include "browser/line_list.h"
#include "core/dates.h"
#include "holidays/weekday_rules.h"

namespace browser {

enum ViewMode : int {
  kNoView = 0,
  kBirthsView = 1,
  kDeathsView = 2,
  kEventsView = 3,
  kPatronsView = 4,
  kFeastsView = 5,
  kPersonalView = 6,
};

// The title of a view mode (1-6), "" otherwise.
const char* ViewTitle(int mode);

struct ComposeSettings {
  CategoryFlags categories{};  // which person categories are listed
  LineColours colours{0, 0};   // text and highlight colour bytes of the mode
};

// Whether a person is listed under the category settings.
bool PersonShown(const PersonRecord& person, const CategoryFlags& categories);

// Composes the list; `on_line` (optional) is called once per stored line, for
// the progress indicator.
void ComposeView(LineList& list, int mode, const core::PackedDate& date,
                 const ComposeSettings& settings, DaySource& source,
                 const std::function<void()>& on_line = {});

}  // namespace browser
