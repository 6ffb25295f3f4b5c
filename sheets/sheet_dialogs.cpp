#include "sheets/sheet_dialogs.h"

#include "sheets/sheet_dialog.h"
#include "sheets/sheet_form_print.h"
#include "sheets/sheet_form_settings.h"
#include "sheets/sheet_forms.h"

namespace sheets {
namespace {

using PrintForm = void (*)(const FormValues&, const SheetPrinter&, SheetSource&);

// Runs the dialog of form on values and the stored choices; each print first
// stores the choices, then prints.
void RunForm(const SheetForm& form, FormValues& values, PrintForm print, SheetPrinter& printer,
             SheetSource& source) {
  std::vector<int> choices = ChoicesFromSettings(form, printer.settings);
  std::vector<DialogLine> lines = DialogLinesOf(form, values, choices);
  RunSheetDialog(*printer.console, form.frame, lines, [&] {
    StoreChoices(form, choices, printer.settings);
    print(values, printer, source);
  });
}

// The values of each dialog live while the program runs; the daily sheet's
// day starts as today.
FormValues& DailyValues() {
  static FormValues values = [] {
    FormValues today_values;
    const core::PackedDate today = core::Today();
    today_values.day_month = core::DayMonth{today.month, today.day};
    return today_values;
  }();
  return values;
}
FormValues& BirthdayValues() {
  static FormValues values;
  return values;
}
FormValues& BirthValues() {
  static FormValues values;
  return values;
}

}  // namespace

void PrintDailySheet(SheetPrinter& printer, SheetSource& source) {
  RunForm(kDailyForm, DailyValues(), PrintDailyForm, printer, source);
}

void PrintBirthdaySheet(SheetPrinter& printer, SheetSource& source) {
  RunForm(kBirthdayForm, BirthdayValues(), PrintBirthdayForm, printer, source);
}

void PrintBirthSheet(SheetPrinter& printer, SheetSource& source) {
  RunForm(kBirthForm, BirthValues(), PrintBirthForm, printer, source);
}

}  // namespace sheets
