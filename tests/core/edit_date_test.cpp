#include "core/edit_date.h"

#include <gtest/gtest.h>

#include "core/key_commands.h"
#include "core/screen_write.h"
#include "platform/clock.h"
#include "tests/support/screen_fixture.h"

namespace {

using core::PackedDate;

const PackedDate kToday = PackedDate::Of(2026, 12, 31);

TEST(CompleteDate, TypedDigitsAreCompletedWithToday) {
  struct Case {
    const char* typed;
    PackedDate date;
  };
  const Case kCases[] = {
      {"220592", PackedDate::Of(1992, 5, 22)},
      {"2205", PackedDate::Of(2026, 5, 22)},
      {"22", PackedDate::Of(2026, 12, 22)},
      {"22051", PackedDate::Of(1910, 5, 22)},
      {"22051992", PackedDate::Of(1992, 5, 22)},
      {"  220592", PackedDate::Of(1992, 5, 22)},
      {"0102183", PackedDate::Of(183, 2, 1)},
      {"", core::kEmptyDate},
      {"2", PackedDate::Of(0, 0, 0)},
      {"220", PackedDate::Of(0, 0, 0)},
      {"22.5.92", PackedDate::Of(1900, 0, 22)},  // not digits: no month, no year
  };
  for (const Case& c : kCases) EXPECT_EQ(core::CompleteDate(c.typed, kToday), c.date) << c.typed;
}

TEST(CompleteDayMonth, TypedDigitsAreCompletedWithToday) {
  struct Case {
    const char* typed;
    core::DayMonth result;  // month, day
  };
  const Case kCases[] = {
      {"7", {12, 7}}, {"22", {12, 22}}, {"221", {10, 22}}, {"2205", {5, 22}}, {"", {0, 0}}};
  for (const Case& c : kCases)
    EXPECT_EQ(core::CompleteDayMonth(c.typed, kToday), c.result) << c.typed;
}

class EditDateTest : public testing_screen::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    platform::CivilDate today{2026, 12, 31};
    platform::FixSystemDate(&today);
  }
  void TearDown() override {
    platform::FixSystemDate(nullptr);
    ScreenTest::TearDown();
  }
};

TEST_F(EditDateTest, EditsAndShowsTheDate) {
  PackedDate date = PackedDate::Of(1970, 1, 2);
  Type("2 2 0 5 Enter");
  EXPECT_EQ(core::EditDate(console_, date, 5, 3, {core::cmd::kEnter}), core::cmd::kEnter);
  EXPECT_EQ(date, PackedDate::Of(2026, 5, 22));
  EXPECT_EQ(Text(5, 3, 10), "22.05.2026");

  Type("C-l Enter");
  core::EditDate(console_, date, 5, 3, {core::cmd::kEnter});
  EXPECT_TRUE(date.empty());
  EXPECT_EQ(Text(5, 3, 10), std::string(10, ' '));
  EXPECT_EQ(Attr(5, 3), core::ColourOf(console_, core::Role::kDialogBackground));

  core::DayMonth day_month{3, 9};
  Type("Right Right 1 1 Enter");  // overwrite the month after a move
  core::EditDayMonth(console_, day_month, 5, 4, {core::cmd::kEnter});
  EXPECT_EQ(day_month, (core::DayMonth{11, 9}));
  EXPECT_EQ(Text(5, 4, 6), "09.11 ");  // DD.MM, no point after the month
}

// A keyboard that notes a stretch of row 3 each time a key is read.
class RowAtEachKey : public platform::HeadlessKeyboard {
 public:
  RowAtEachKey(std::vector<platform::Keystroke> keys, const platform::TextScreen& screen)
      : HeadlessKeyboard(std::move(keys)), screen_(screen) {}
  std::optional<platform::Keystroke> ReadKey(int wait_ms) override {
    seen.push_back(platform::RowText(screen_, 3).substr(4, 10));
    return HeadlessKeyboard::ReadKey(wait_ms);
  }
  std::vector<std::string> seen;

 private:
  const platform::TextScreen& screen_;
};

// While a date is edited the field shows only what is being edited: none of
// the points or digits of the value shown before stands beside it.
TEST_F(EditDateTest, NoStaleCharactersWhileEditing) {
  struct Case {
    bool day_month;
    const char* shown_before;
    const char* keys;
    std::string while_editing;  // at the last key (Enter)
  };
  const Case cases[] = {
      {true, "31.12", "3 1 1 2 Enter", "3112      "},
      {false, "31.12.2026", "3 1 1 2 2 0 2 6 Enter", "31122026  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    core::WriteAt(console_, 5, 3, core::ColourOf(console_, core::Role::kFieldValue),
                  c.shown_before);
    RowAtEachKey keys(testing_screen::Keys(c.keys), screen_);
    core::Console keys_console(screen_, keys, speaker_);
    if (c.day_month) {
      core::DayMonth day_month{12, 31};
      core::EditDayMonth(keys_console, day_month, 5, 3, {core::cmd::kEnter});
    } else {
      PackedDate date = PackedDate::Of(2026, 12, 31);
      core::EditDate(keys_console, date, 5, 3, {core::cmd::kEnter});
    }
    ASSERT_FALSE(keys.seen.empty());
    EXPECT_EQ(keys.seen.back(), c.while_editing);
    EXPECT_EQ(Text(5, 3, 10), std::string(c.shown_before) +
                                  std::string(10 - std::string(c.shown_before).size(), ' '));
  }
}

}  // namespace
