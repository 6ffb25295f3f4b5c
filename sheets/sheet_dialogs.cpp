#include "sheets/sheet_dialogs.h"

#include <array>

#include "render/printer_types.h"
#include "sheets/birth_sheet.h"
#include "sheets/birthday_sheet.h"
#include "sheets/daily_sheet.h"
#include "sheets/sheet_dialog.h"
#include "sheets/sheet_screen.h"

namespace sheets {

namespace ps = store::printer_setting;

namespace {

const std::vector<std::string_view> kYesNo = {"Ja", "Nein"};
const std::vector<std::string_view> kPatrons = {"Alle", "Nur komplette", "Keine"};
const std::vector<std::string_view> kOutput = {"Alle", "Bisheriges Leben"};
const std::vector<std::string_view> kFonts(kSheetFontNames.begin(), kSheetFontNames.end());

// A yes/no byte of the record as a choice (0 "Ja", 1 "Nein") and back.
int YesNoChoice(std::uint8_t stored) {
  return stored ? 0 : 1;
}
std::uint8_t YesNoByte(int choice) {
  return choice == 0 ? 1 : 0;
}
int Clamp(std::uint8_t stored, int count) {
  return stored < count ? stored : 0;
}

DialogLine Choice(int row, std::string_view label, int help, const std::vector<std::string_view>& c,
                  int* value) {
  DialogLine line;
  line.type = FieldType::kChoice;
  line.row = row;
  line.label = label;
  line.help_topic = help;
  line.choices = c;
  line.choice = value;
  return line;
}

DialogLine Field(FieldType type, int row, std::string_view label, int help, int max_length = 0) {
  DialogLine line;
  line.type = type;
  line.row = row;
  line.label = label;
  line.help_topic = help;
  line.max_length = max_length;
  return line;
}

// Values that live while the program runs.
struct PersonValues {
  core::Text name, given, family, place;
  core::PackedDate born;
  std::uint16_t age = 0;
};
PersonValues& BirthdayValues() {
  static PersonValues values;
  return values;
}
PersonValues& BirthValues() {
  static PersonValues values;
  return values;
}
core::DayMonth& DailyDay() {
  static core::DayMonth day = [] {
    const core::PackedDate today = core::Today();
    return core::DayMonth{today.month, today.day};
  }();
  return day;
}

}  // namespace

void PrintDailySheet(SheetPrinter& printer, SheetSource& source) {
  SettingsRecord& s = printer.settings;
  int events = YesNoChoice(s[ps::kDailyEvents]), births = YesNoChoice(s[ps::kDailyBirths]);
  int deaths = YesNoChoice(s[ps::kDailyDeaths]), patrons = Clamp(s[ps::kDailyPatrons], 3);
  int font = Clamp(s[ps::kDailyFont], 8), titles = YesNoChoice(s[ps::kDailyTitleFollowing]);
  std::vector<DialogLine> lines;
  DialogLine day = Field(FieldType::kDayMonth, 9, "Tag und Monat", 411);
  day.day_month = &DailyDay();
  day.required = true;
  day.check_on_down = true;
  lines.push_back(day);
  lines.push_back(Choice(11, "Weltgeschehen", 412, kYesNo, &events));
  lines.push_back(Choice(12, "Geburtstage", 412, kYesNo, &births));
  lines.push_back(Choice(13, "Todestage", 412, kYesNo, &deaths));
  lines.push_back(Choice(14, "Namenspatrone", 412, kPatrons, &patrons));
  lines.push_back(Choice(15, "Schrift", 413, kFonts, &font));
  lines.push_back(Choice(16, "Titel Folgeseiten", 414, kYesNo, &titles));
  RunSheetDialog({"Tagesblatt drucken", 15, 5, 50, 14}, lines, [&] {
    s[ps::kDailyEvents] = YesNoByte(events);
    s[ps::kDailyBirths] = YesNoByte(births);
    s[ps::kDailyDeaths] = YesNoByte(deaths);
    s[ps::kDailyPatrons] = static_cast<std::uint8_t>(patrons);
    s[ps::kDailyFont] = static_cast<std::uint8_t>(font);
    s[ps::kDailyTitleFollowing] = YesNoByte(titles);
    DailyOptions o;
    o.month = DailyDay().month;
    o.day = DailyDay().day;
    o.events = events == 0;
    o.births = births == 0;
    o.deaths = deaths == 0;
    o.patrons = PatronChoiceOf(patrons);
    o.font = font;
    o.follow_titles = titles == 0;
    PrintOnConfiguredPrinter(DailySheetJob(source, o, render::LayoutTypeOf(s), printer.no_credit),
                             s, source);
  });
}

void PrintBirthdaySheet(SheetPrinter& printer, SheetSource& source) {
  SettingsRecord& s = printer.settings;
  PersonValues& v = BirthdayValues();
  int output = Clamp(s[ps::kBirthdayOutput], 2), patrons = Clamp(s[ps::kBirthdayPatrons], 3);
  int font = Clamp(s[ps::kBirthdayFont], 8), titles = YesNoChoice(s[ps::kBirthdayTitleFollowing]);
  std::vector<DialogLine> lines;
  DialogLine name = Field(FieldType::kText, 9, "Vorname und Name", 431, 25);
  name.text = &v.name;
  DialogLine born = Field(FieldType::kDate, 10, "Geburtsdatum", 432);
  born.date = &v.born;
  born.required = true;
  DialogLine place = Field(FieldType::kText, 11, "Geboren in", 433, 25);
  place.text = &v.place;
  DialogLine age = Field(FieldType::kWord, 12, "Blatt zum            . Geburtstag", 434, 2);
  age.word = &v.age;
  age.required = true;
  lines = {name, born, place, age};
  lines.push_back(Choice(14, "Datenausgabe", 437, kOutput, &output));
  lines.push_back(Choice(15, "Namenspatrone", 435, kPatrons, &patrons));
  lines.push_back(Choice(16, "Schrift", 436, kFonts, &font));
  lines.push_back(Choice(17, "Titel Folgeseiten", 438, kYesNo, &titles));
  RunSheetDialog({"Geburtstagsblatt drucken", 15, 5, 50, 15}, lines, [&] {
    s[ps::kBirthdayOutput] = static_cast<std::uint8_t>(output);
    s[ps::kBirthdayPatrons] = static_cast<std::uint8_t>(patrons);
    s[ps::kBirthdayFont] = static_cast<std::uint8_t>(font);
    s[ps::kBirthdayTitleFollowing] = YesNoByte(titles);
    BirthdayOptions o;
    o.name = v.name;
    o.born = v.born;
    o.place = v.place;
    o.age = v.age;
    o.life_so_far = output == 1;
    o.patrons = PatronChoiceOf(patrons);
    o.font = font;
    o.follow_titles = titles == 0;
    PrintOnConfiguredPrinter(
        BirthdaySheetJob(source, o, render::LayoutTypeOf(s), printer.no_credit), s, source);
  });
}

void PrintBirthSheet(SheetPrinter& printer, SheetSource& source) {
  SettingsRecord& s = printer.settings;
  PersonValues& v = BirthValues();
  int patrons = Clamp(s[ps::kBirthPatrons], 3), font = Clamp(s[ps::kBirthSheetFont], 8);
  int titles = YesNoChoice(s[ps::kBirthTitleFollowing]);
  DialogLine given = Field(FieldType::kText, 9, "Vorname", 421, 18);
  given.text = &v.given;
  DialogLine family = Field(FieldType::kText, 10, "Name", 421, 18);
  family.text = &v.family;
  DialogLine born = Field(FieldType::kDate, 11, "Geburtsdatum", 422);
  born.date = &v.born;
  born.required = true;
  DialogLine place = Field(FieldType::kText, 12, "Geboren in", 423, 25);
  place.text = &v.place;
  std::vector<DialogLine> lines = {given, family, born, place};
  lines.push_back(Choice(14, "Namenspatrone", 424, kPatrons, &patrons));
  lines.push_back(Choice(15, "Schrift", 425, kFonts, &font));
  lines.push_back(Choice(16, "Titel Folgeseiten", 426, kYesNo, &titles));
  RunSheetDialog({"Geburtsblatt drucken", 15, 5, 50, 14}, lines, [&] {
    s[ps::kBirthPatrons] = static_cast<std::uint8_t>(patrons);
    s[ps::kBirthSheetFont] = static_cast<std::uint8_t>(font);
    s[ps::kBirthTitleFollowing] = YesNoByte(titles);
    BirthOptions o;
    o.given = v.given;
    o.family = v.family;
    o.born = v.born;
    o.place = v.place;
    o.patrons = PatronChoiceOf(patrons);
    o.font = font;
    o.follow_titles = titles == 0;
    PrintOnConfiguredPrinter(BirthSheetJob(source, o, render::LayoutTypeOf(s), printer.no_credit),
                             s, source);
  });
}

}  // namespace sheets
