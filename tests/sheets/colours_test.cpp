#include "sheets/colours.h"

#include <gtest/gtest.h>

#include "core/screen_write.h"
#include "core/window_stack.h"
#include "sheets/help_hook.h"
#include "tests/support/screen_fixture.h"

namespace {

using store::ColourScheme;

class ColoursTest : public testing_screen::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    sheets::ClearHelpLog();
  }
  sheets::SettingsRecord WithScheme(ColourScheme scheme) {
    sheets::SettingsRecord record = store::DefaultPrinterSettings(true);
    store::ApplyColourScheme(scheme, &record);
    return record;
  }
  bool SchemeIs(const sheets::SettingsRecord& record, ColourScheme scheme) {
    const auto& bytes = store::ColourSchemeBytes(scheme);
    return std::equal(bytes.begin(), bytes.end(), record.bytes.begin());
  }
};

TEST_F(ColoursTest, ResultTellsWhetherTheRecordChanged) {
  struct Case {
    const char* name;
    ColourScheme in_force;
    const char* keys;
    bool changed;
    ColourScheme after;
  };
  const Case kCases[] = {
      {"same scheme chosen", ColourScheme::kColor, "Enter", false, ColourScheme::kColor},
      {"bar starts on Color", ColourScheme::kLaptops, "Enter", true, ColourScheme::kColor},
      {"Esc after moving", ColourScheme::kColor, "Down Down Esc", false, ColourScheme::kColor},
      {"m chooses at once", ColourScheme::kColor, "m", true, ColourScheme::kMonochrom},
      {"x does nothing", ColourScheme::kColor, "x Esc", false, ColourScheme::kColor},
      {"Up on Color goes to Laptops", ColourScheme::kColor, "Up Enter", true,
       ColourScheme::kLaptops},
      {"Down on Laptops goes to Color", ColourScheme::kLaptops, "Up Down Enter", true,
       ColourScheme::kColor},
      {"L in capitals", ColourScheme::kMonochrom, "L", true, ColourScheme::kLaptops},
  };
  for (const Case& c : kCases) {
    sheets::SettingsRecord record = WithScheme(c.in_force);
    Type(c.keys);
    EXPECT_EQ(sheets::ChooseColours(console_, record), c.changed) << c.name;
    EXPECT_TRUE(SchemeIs(record, c.after)) << c.name;
    EXPECT_EQ(keyboard_.pending(), 0u) << c.name;
    EXPECT_EQ(keyboard_.reads_after_end(), 0) << c.name;  // the dialog ended on its own
  }
}

TEST_F(ColoursTest, DialogLeavesTheScreenAndOnlyTheColourBytes) {
  core::WriteAt(console_, 1, 1, 0x07, "before");
  sheets::SettingsRecord record = WithScheme(ColourScheme::kColor);
  record[100] = 0x5A;
  Type("F1 C-F1 m");
  EXPECT_TRUE(sheets::ChooseColours(console_, record));
  EXPECT_EQ(Text(1, 1, 6), "before");
  EXPECT_EQ(core::SavedScreens(console_), 0u);
  EXPECT_EQ(record[100], 0x5A);
  EXPECT_EQ(sheets::HelpLog(), (std::vector<int>{7, 0}));
  // Bytes 16 and 26 travel with the scheme although no element uses them.
  EXPECT_EQ(record[16], store::ColourSchemeBytes(ColourScheme::kMonochrom)[16]);
  EXPECT_EQ(record[26], store::ColourSchemeBytes(ColourScheme::kMonochrom)[26]);
  sheets::ApplyColours(console_, record);
  EXPECT_EQ(core::ColourOf(console_, core::Role::kMenuBar), record[14]);
  EXPECT_EQ(core::ColourTableOf(console_)[16], record[16]);
}

}  // namespace
