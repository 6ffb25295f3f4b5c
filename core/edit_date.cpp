#include "core/edit_date.h"

#include <string>

#include "core/colour_roles.h"
#include "core/screen_write.h"

namespace core {
namespace {

std::string TwoDigits(int value) {
  return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// DDMMYYYY of a date, empty for the empty date.
Text Digits(const PackedDate& date) {
  if (date.empty()) return {};
  return TwoDigits(date.day) + TwoDigits(date.month) + TwoDigits(date.century) +
         TwoDigits(date.year);
}

// A decimal number of digits (a leading blank counts as "0"); -1 when the text
// is empty or holds anything but digits.
int NumberOf(const Text& text) {
  if (text.empty()) return -1;
  int value = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ' && i == 0) c = '0';
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

Text WithoutLeadingBlanks(const Text& text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == Text::npos ? Text{} : text.substr(first);
}

// An unreadable part gives 0, which no valid date has.
std::uint8_t Part(const Text& text) {
  int value = NumberOf(text);
  return static_cast<std::uint8_t>(value < 0 ? 0 : value);
}

}  // namespace

PackedDate CompleteDate(const Text& typed, const PackedDate& today) {
  Text digits = WithoutLeadingBlanks(typed);
  Text t = Digits(today);
  if (digits.empty()) return kEmptyDate;
  if (digits.size() == 2) digits += t.substr(2);
  if (digits.size() == 4) digits += t.substr(4);
  if (digits.size() == 5) digits += '0';
  if (digits.size() < 5) return PackedDate::Of(0, 0, 0);  // a day or month cut short
  int year = NumberOf(digits.substr(4));
  if (year < 0) year = 0;
  if (year < 100) year += 1900;
  return PackedDate::Of(year, Part(digits.substr(2, 2)), Part(digits.substr(0, 2)));
}

DayMonth CompleteDayMonth(const Text& typed, const PackedDate& today) {
  Text digits = WithoutLeadingBlanks(typed);
  if (digits.empty()) return {};
  if (digits.size() == 1) digits.insert(0, 1, '0');
  if (digits.size() == 2) digits += TwoDigits(today.month);
  if (digits.size() == 3) digits += '0';
  return {Part(digits.substr(2, 2)), Part(digits.substr(0, 2))};
}

namespace {

// The field shows more characters (with the points) than it edits: before the
// edit the whole shown width is cleared, so that no character of the shown
// value stands beside the digits being typed.
void ClearShown(Console& console, int column, int row, int shown_width) {
  WriteAt(console, column, row, ColourOf(console, Role::kDialogBackground),
          std::string(static_cast<std::size_t>(shown_width), ' '));
}

}  // namespace

int EditDate(Console& console, PackedDate& date, int column, int row, const ExitSet& exit_set) {
  Text text = Digits(date);
  ClearShown(console, column, row, 10);
  int ending = EditField(console, text, FieldKind::kDate, 8, column, row, false, exit_set);
  date = CompleteDate(text, Today());
  if (date.empty()) {
    WriteAt(console, column, row, ColourOf(console, Role::kDialogBackground), std::string(10, ' '));
  } else if (IsValidDate(date, false)) {
    Text shown = Digits(date);
    shown.insert(4, 1, '.');
    shown.insert(2, 1, '.');
    WriteAt(console, column, row, ColourOf(console, Role::kFieldValue), shown);
  } else {  // the dialog reports it; the field shows no half date
    WriteAt(console, column, row, ColourOf(console, Role::kFieldValue), std::string(10, ' '));
  }
  return ending;
}

int EditDayMonth(Console& console, DayMonth& day_month, int column, int row,
                 const ExitSet& exit_set) {
  Text text;
  if (day_month.day != 0 || day_month.month != 0)
    text = TwoDigits(day_month.day) + TwoDigits(day_month.month);
  ClearShown(console, column, row, 5);
  int ending = EditField(console, text, FieldKind::kDate, 4, column, row, false, exit_set);
  day_month = CompleteDayMonth(text, Today());
  if (day_month == DayMonth{})
    ClearShown(console, column, row, 5);
  else
    WriteAt(console, column, row, ColourOf(console, Role::kFieldValue),
            TwoDigits(day_month.day) + "." + TwoDigits(day_month.month));
  return ending;
}

}  // namespace core
