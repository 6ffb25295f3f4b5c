#include "sheets/sheet_form_settings.h"

#include <gtest/gtest.h>

#include <set>

#include "store/params_printer.h"

namespace {

namespace ps = store::printer_setting;

// The stored choices read back as the dialog shows them: a yes/no byte other
// than 0 is "Ja", an index out of range is the first choice; printing writes
// them back in the record's own form.
TEST(SheetFormSettings, ChoicesReadAsShownAndStoreInTheRecordsForm) {
  sheets::SettingsRecord settings{};
  settings[ps::kBirthdayOutput] = 5;          // out of range
  settings[ps::kBirthdayPatrons] = 2;         // "Keine"
  settings[ps::kBirthdayFont] = 9;            // out of range
  settings[ps::kBirthdayTitleFollowing] = 2;  // not 0: "Ja"
  std::vector<int> choices = sheets::ChoicesFromSettings(sheets::kBirthdayForm, settings);
  // Four fields, then output, patrons, font, titles.
  EXPECT_EQ(choices, (std::vector<int>{0, 0, 0, 0, 0, 2, 0, 0}));
  choices[4] = 1;  // "Bisheriges Leben"
  choices[7] = 1;  // "Nein"
  sheets::StoreChoices(sheets::kBirthdayForm, choices, settings);
  EXPECT_EQ(settings[ps::kBirthdayOutput], 1);
  EXPECT_EQ(settings[ps::kBirthdayPatrons], 2);
  EXPECT_EQ(settings[ps::kBirthdayFont], 0);
  EXPECT_EQ(settings[ps::kBirthdayTitleFollowing], 0);
}

// Every choice of the three dialogs has a byte of its own, and together they
// are the sheets' bytes of the record: the birth sheet's font and 39-50.
TEST(SheetFormSettings, TheThreeFormsKeepTheSheetsBytesEachOnce) {
  std::multiset<std::size_t> used;
  for (const sheets::SheetForm* form :
       {&sheets::kDailyForm, &sheets::kBirthdayForm, &sheets::kBirthForm})
    for (const sheets::FormLine& line : form->lines)
      if (line.type == sheets::FieldType::kChoice) used.insert(line.setting);
  std::multiset<std::size_t> expected = {ps::kBirthSheetFont};
  for (std::size_t offset = ps::kDailyEvents; offset <= ps::kBirthdayTitleFollowing; ++offset)
    expected.insert(offset);
  EXPECT_EQ(used, expected);
}

}  // namespace
