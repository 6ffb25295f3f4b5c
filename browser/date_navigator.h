// The browser's target and shown date. Every date command moves the target; the
// redraw step shows the target whenever it differs from the shown date and lies
// inside the browser's range (1583-01-01 ... 2299-12-31). A target outside the
// range keeps its value, so further month and year moves continue from it, while
// day moves continue from the shown date.
#pragma once

#include "core/dates.h"
#include "holidays/weekday_rules.h"

namespace browser {

class DateNavigator {
 public:
  explicit DateNavigator(const core::PackedDate& start) : target_(start) {}

  void PreviousMonth();
  void NextMonth();
  // From the shown day; true when the day stopped at an end of the calendar.
  bool PreviousDay();
  bool NextDay();
  void PreviousYear();
  void NextYear();
  void SetTarget(const core::PackedDate& date) { target_ = date; }
  // Forgets the shown date, so that the next redraw step redraws everything.
  void ForgetShown() { shown_ = core::kEmptyDate; }

  // The redraw step's date part: when the target differs from the shown date and
  // lies in range, clamps its day to the month, recomputes Easter and Advent for
  // a new year, makes it the shown date and returns true.
  bool PrepareRedraw();

  const core::PackedDate& target() const { return target_; }
  const core::PackedDate& shown() const { return shown_; }
  core::DayNumber shown_day() const { return shown_day_; }
  const holidays::YearAnchors& anchors() const { return anchors_; }

 private:
  void SetTargetYear(int year);

  core::PackedDate target_;
  core::PackedDate shown_;
  core::DayNumber shown_day_ = 0;
  holidays::YearAnchors anchors_;
};

// The mouse regions of the main window, tested in order; 0 when none contains
// the point, else the region's number 1-16.
int MainMouseRegion(int x, int y);

}  // namespace browser
