#include "browser/date_navigator.h"

#include "holidays/almanac.h"

namespace browser {

using core::PackedDate;

void DateNavigator::SetTargetYear(int year) {
  if (year < 0) year = 0;
  if (year > 9999) year = 9999;
  target_.length = 4;
  target_.century = static_cast<std::uint8_t>(year / 100);
  target_.year = static_cast<std::uint8_t>(year % 100);
}

void DateNavigator::PreviousMonth() {
  if (target_.month <= 1) {
    target_.month = 12;
    SetTargetYear(core::YearOf(target_) - 1);
  } else {
    --target_.month;
  }
}

void DateNavigator::NextMonth() {
  if (target_.month >= 12) {
    target_.month = 1;
    SetTargetYear(core::YearOf(target_) + 1);
  } else {
    ++target_.month;
  }
}

bool DateNavigator::PreviousDay() {
  bool clamped = false;
  target_ = core::FromDayNumber(shown_day_ - 1, &clamped);
  return clamped;
}

bool DateNavigator::NextDay() {
  bool clamped = false;
  target_ = core::FromDayNumber(shown_day_ + 1, &clamped);
  return clamped;
}
void DateNavigator::PreviousYear() {
  SetTargetYear(core::YearOf(target_) - 1);
}
void DateNavigator::NextYear() {
  SetTargetYear(core::YearOf(target_) + 1);
}

bool DateNavigator::PrepareRedraw() {
  if (target_ == shown_) return false;
  if (target_ < holidays::kBrowserFirstDate || target_ > holidays::kBrowserLastDate) return false;
  const int days = core::DaysInMonth(target_);
  if (target_.day > days) target_.day = static_cast<std::uint8_t>(days);
  const int year = core::YearOf(target_);
  if (shown_.empty() || year != core::YearOf(shown_) || anchors_.year != year)
    anchors_ = holidays::YearAnchors::Of(year);
  shown_ = target_;
  shown_day_ = core::ToDayNumber(shown_);
  return true;
}

int MainMouseRegion(int x, int y) {
  struct Region {
    int x0, x1, y0, y1;
  };
  static constexpr Region kRegions[16] = {
      {61, 103, 72, 98},   {43, 120, 115, 124},  {20, 142, 43, 55},   {68, 97, 17, 25},
      {563, 627, 11, 22},  {150, 172, 157, 179}, {7, 156, 6, 179},    {14, 91, 192, 201},
      {14, 147, 209, 218}, {14, 140, 226, 235},  {14, 133, 243, 252}, {14, 119, 260, 269},
      {14, 147, 277, 286}, {14, 147, 294, 303},  {14, 119, 311, 320}, {14, 84, 328, 337},
  };
  for (int i = 0; i < 16; ++i) {
    const Region& r = kRegions[i];
    if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1) return i + 1;
  }
  return 0;
}

}  // namespace browser
