#include "sheets/sheet_forms.h"

#include "sheets/sheet_fonts.h"
#include "store/params_printer.h"

namespace sheets {
namespace {

namespace ps = store::printer_setting;

const std::vector<std::string_view> kYesNo = {"Ja", "Nein"};
const std::vector<std::string_view> kPatrons = {"Alle", "Nur komplette", "Keine"};
const std::vector<std::string_view> kOutput = {"Alle", "Bisheriges Leben"};
const std::vector<std::string_view> kFonts(kSheetFontNames.begin(), kSheetFontNames.end());

FormLine Field(FieldType type, int row, std::string_view label, int help_topic, FormValue value,
               int max_length = 0, FieldCheck check = FieldCheck::kNone) {
  FormLine line;
  line.type = type;
  line.row = row;
  line.label = label;
  line.help_topic = help_topic;
  line.value = value;
  line.max_length = max_length;
  line.check = check;
  return line;
}

FormLine Choice(int row, std::string_view label, int help_topic,
                const std::vector<std::string_view>& choices, std::size_t setting,
                StoredAs stored_as) {
  FormLine line;
  line.type = FieldType::kChoice;
  line.row = row;
  line.label = label;
  line.help_topic = help_topic;
  line.choices = &choices;
  line.setting = setting;
  line.stored_as = stored_as;
  return line;
}

FormLine YesNo(int row, std::string_view label, int help_topic, std::size_t setting) {
  return Choice(row, label, help_topic, kYesNo, setting, StoredAs::kYesNo);
}

FormLine Pick(int row, std::string_view label, int help_topic,
              const std::vector<std::string_view>& choices, std::size_t setting) {
  return Choice(row, label, help_topic, choices, setting, StoredAs::kIndex);
}

constexpr FieldType kDayMonth = FieldType::kDayMonth, kDate = FieldType::kDate,
                    kText = FieldType::kText, kWord = FieldType::kWord;
constexpr FieldCheck kRequired = FieldCheck::kRequired,
                     kRequiredAlsoOnDown = FieldCheck::kRequiredAlsoOnDown;

}  // namespace

// clang-format off
const SheetForm kDailyForm = {
    {"Tagesblatt drucken", 15, 5, 50, 14},
    {Field(kDayMonth, 9, "Tag und Monat", 411, FormValue::kDayMonth, 0, kRequiredAlsoOnDown),
     YesNo(11, "Weltgeschehen",     412, ps::kDailyEvents),
     YesNo(12, "Geburtstage",       412, ps::kDailyBirths),
     YesNo(13, "Todestage",         412, ps::kDailyDeaths),
     Pick (14, "Namenspatrone",     412, kPatrons, ps::kDailyPatrons),
     Pick (15, "Schrift",           413, kFonts, ps::kDailyFont),
     YesNo(16, "Titel Folgeseiten", 414, ps::kDailyTitleFollowing)}};

const SheetForm kBirthdayForm = {
    {"Geburtstagsblatt drucken", 15, 5, 50, 15},
    {Field(kText, 9,  "Vorname und Name", 431, FormValue::kName, 25),
     Field(kDate, 10, "Geburtsdatum",     432, FormValue::kBorn, 0, kRequired),
     Field(kText, 11, "Geboren in",       433, FormValue::kPlace, 25),
     Field(kWord, 12, "Blatt zum            . Geburtstag", 434, FormValue::kAge, 2, kRequired),
     Pick (14, "Datenausgabe",      437, kOutput, ps::kBirthdayOutput),
     Pick (15, "Namenspatrone",     435, kPatrons, ps::kBirthdayPatrons),
     Pick (16, "Schrift",           436, kFonts, ps::kBirthdayFont),
     YesNo(17, "Titel Folgeseiten", 438, ps::kBirthdayTitleFollowing)}};

const SheetForm kBirthForm = {
    {"Geburtsblatt drucken", 15, 5, 50, 14},
    {Field(kText, 9,  "Vorname",      421, FormValue::kGiven, 18),
     Field(kText, 10, "Name",         421, FormValue::kFamily, 18),
     Field(kDate, 11, "Geburtsdatum", 422, FormValue::kBorn, 0, kRequired),
     Field(kText, 12, "Geboren in",   423, FormValue::kPlace, 25),
     Pick (14, "Namenspatrone",     424, kPatrons, ps::kBirthPatrons),
     Pick (15, "Schrift",           425, kFonts, ps::kBirthSheetFont),
     YesNo(16, "Titel Folgeseiten", 426, ps::kBirthTitleFollowing)}};
// clang-format on

std::vector<DialogLine> DialogLinesOf(const SheetForm& form, FormValues& values,
                                      std::vector<int>& choices) {
  std::vector<DialogLine> lines;
  for (std::size_t i = 0; i < form.lines.size(); ++i) {
    const FormLine& row = form.lines[i];
    DialogLine line;
    line.type = row.type;
    line.row = row.row;
    line.label = row.label;
    line.help_topic = row.help_topic;
    if (row.type == FieldType::kChoice) {
      line.choices = *row.choices;
      line.choice = &choices[i];
      lines.push_back(line);
      continue;
    }
    line.max_length = row.max_length;
    line.required = row.check != FieldCheck::kNone;
    line.check_on_down = row.check == FieldCheck::kRequiredAlsoOnDown;
    switch (row.value) {
      case FormValue::kDayMonth:
        line.day_month = &values.day_month;
        break;
      case FormValue::kName:
        line.text = &values.name;
        break;
      case FormValue::kGiven:
        line.text = &values.given;
        break;
      case FormValue::kFamily:
        line.text = &values.family;
        break;
      case FormValue::kPlace:
        line.text = &values.place;
        break;
      case FormValue::kBorn:
        line.date = &values.born;
        break;
      case FormValue::kAge:
        line.word = &values.age;
        break;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace sheets
