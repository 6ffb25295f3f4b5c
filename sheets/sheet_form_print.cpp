#include "sheets/sheet_form_print.h"

#include "render/printer_types.h"
#include "sheets/birth_sheet.h"
#include "sheets/birthday_sheet.h"
#include "sheets/daily_sheet.h"
#include "sheets/sheet_entries.h"
#include "sheets/sheet_screen.h"

namespace sheets {
namespace {

namespace ps = store::printer_setting;

// A yes/no byte as written by the dialog: 1 "Ja", 0 "Nein".
bool Yes(const SettingsRecord& settings, std::size_t offset) {
  return settings[offset] == 1;
}

}  // namespace

void PrintDailyForm(const FormValues& values, const SheetPrinter& printer, SheetSource& source) {
  const SettingsRecord& s = printer.settings;
  DailyOptions o;
  o.month = values.day_month.month;
  o.day = values.day_month.day;
  o.events = Yes(s, ps::kDailyEvents);
  o.births = Yes(s, ps::kDailyBirths);
  o.deaths = Yes(s, ps::kDailyDeaths);
  o.patrons = PatronChoiceOf(s[ps::kDailyPatrons]);
  o.font = s[ps::kDailyFont];
  o.follow_titles = Yes(s, ps::kDailyTitleFollowing);
  PrintOnConfiguredPrinter(*printer.console, printer.machine,
                           DailySheetJob(source, o, render::LayoutTypeOf(s), printer.no_credit), s,
                           source);
}

void PrintBirthdayForm(const FormValues& values, const SheetPrinter& printer, SheetSource& source) {
  const SettingsRecord& s = printer.settings;
  BirthdayOptions o;
  o.name = values.name;
  o.born = values.born;
  o.place = values.place;
  o.age = values.age;
  o.life_so_far = s[ps::kBirthdayOutput] == 1;
  o.patrons = PatronChoiceOf(s[ps::kBirthdayPatrons]);
  o.font = s[ps::kBirthdayFont];
  o.follow_titles = Yes(s, ps::kBirthdayTitleFollowing);
  PrintOnConfiguredPrinter(*printer.console, printer.machine,
                           BirthdaySheetJob(source, o, render::LayoutTypeOf(s), printer.no_credit),
                           s, source);
}

void PrintBirthForm(const FormValues& values, const SheetPrinter& printer, SheetSource& source) {
  const SettingsRecord& s = printer.settings;
  BirthOptions o;
  o.given = values.given;
  o.family = values.family;
  o.born = values.born;
  o.place = values.place;
  o.patrons = PatronChoiceOf(s[ps::kBirthPatrons]);
  o.font = s[ps::kBirthSheetFont];
  o.follow_titles = Yes(s, ps::kBirthTitleFollowing);
  PrintOnConfiguredPrinter(*printer.console, printer.machine,
                           BirthSheetJob(source, o, render::LayoutTypeOf(s), printer.no_credit), s,
                           source);
}

}  // namespace sheets
