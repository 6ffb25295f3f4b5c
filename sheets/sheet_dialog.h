// The dialogs of the three sheets: a window of lines, each a label and a
// field (a date, a day and month, a text, a number or a choice), walked with
// Up, Down and Enter. Enter on the last line prints; Esc leaves; F1 shows the
// line's help topic, Ctrl-F1 the index. A required date or number is checked
// when its field is left with Enter (the daily sheet's day also with Down):
// empty gives message 5
// "Eingabe obligatorisch!", an invalid date message 4 "Ungültiges Datum!",
// and the field is edited again.
//
// The key logic (DialogKey, CheckDateField) is plain functions; RunSheetDialog
// draws and reads keys.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "core/dates.h"
#include "core/edit_date.h"
#include "core/key_result.h"
#include "core/text.h"

namespace sheets {

// What a command that ended a field does on line `line` of `lines`: the line
// (1-based) then current in target; Up, Down and Enter give kMove, Enter on
// the last line kPrint, Esc kLeave, F1 kHelp, Ctrl-F1 kHelpIndex.
core::KeyResult DialogKey(int line, int lines, int command);

// 0 when the date may be left, else the message number (5 empty, 4 invalid).
int CheckDateField(const core::PackedDate& date);
// For a day and month, valid in the leap year 1988.
int CheckDayMonthField(const core::DayMonth& day_month);

enum class FieldType { kDayMonth, kDate, kText, kWord, kChoice };

struct DialogLine {
  FieldType type = FieldType::kText;
  int row = 0;
  std::string_view label;
  int help_topic = 0;
  int field_column = 36;
  int max_length = 0;                     // texts and numbers
  std::vector<std::string_view> choices;  // choices
  bool required = false;                  // dates and numbers
  bool check_on_down = false;             // the check also when left with Down
  // The value (one of them, by type).
  core::DayMonth* day_month = nullptr;
  core::PackedDate* date = nullptr;
  core::Text* text = nullptr;
  std::uint16_t* word = nullptr;
  int* choice = nullptr;
};

struct DialogFrame {
  std::string_view title;
  int column, row, width, height;
};

// Runs the dialog until Esc; print is called for Enter on the last line, then
// the keyboard is flushed and the dialog goes on with the same values, the
// message line showing the print's outcome until the next field is left.
void RunSheetDialog(core::Console& console, const DialogFrame& frame,
                    std::vector<DialogLine>& lines, const std::function<void()>& print);

}  // namespace sheets
