// The dialogs of the three sheets as tables: each sheet's form is its window
// and one line per field, in the order the dialog walks them. A field line
// names the value it edits (kept while the program runs, in FormValues); a
// choice line names the byte of the settings record that keeps it and how it
// is kept there (see sheet_form_settings.h). DialogLinesOf turns a form into
// the lines the dialog engine runs, pointing into the caller's values and
// choices, which must outlive the dialog.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/edit_date.h"
#include "core/text.h"
#include "sheets/sheet_dialog.h"

namespace sheets {

// What the fields of a sheet's dialog edit; each sheet keeps its own.
struct FormValues {
  core::DayMonth day_month;
  core::Text name, given, family, place;
  core::PackedDate born;
  std::uint16_t age = 0;
};

enum class FormValue { kDayMonth, kName, kGiven, kFamily, kPlace, kBorn, kAge };

// When a field is checked: never, when left with Enter, also when left with Down.
enum class FieldCheck { kNone, kRequired, kRequiredAlsoOnDown };

// How a choice is kept in its settings byte: kYesNo as 1 "Ja" and 0 "Nein"
// (shown as choice 0 and 1); kIndex as the number of the choice.
enum class StoredAs { kYesNo, kIndex };

struct FormLine {
  FieldType type = FieldType::kText;
  int row = 0;
  std::string_view label;
  int help_topic = 0;
  // A field (every type but kChoice).
  FormValue value = FormValue::kName;
  int max_length = 0;  // texts and numbers
  FieldCheck check = FieldCheck::kNone;
  // A choice.
  const std::vector<std::string_view>* choices = nullptr;
  std::size_t setting = 0;  // offset in the settings record
  StoredAs stored_as = StoredAs::kIndex;
};

struct SheetForm {
  DialogFrame frame;
  std::vector<FormLine> lines;
};

extern const SheetForm kDailyForm;     // "Tagesblatt drucken"
extern const SheetForm kBirthdayForm;  // "Geburtstagsblatt drucken"
extern const SheetForm kBirthForm;     // "Geburtsblatt drucken"

// The engine's lines of form; choices holds one number per form line (only
// those of choice lines are used).
std::vector<DialogLine> DialogLinesOf(const SheetForm& form, FormValues& values,
                                      std::vector<int>& choices);

}  // namespace sheets
