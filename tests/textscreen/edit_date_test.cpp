#include "core/edit_date.h"

#include <gtest/gtest.h>

#include "core/key_commands.h"
#include "platform/clock.h"
#include "tests/textscreen/screen_fixture.h"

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
  EXPECT_EQ(core::EditDate(date, 5, 3, {core::cmd::kEnter}), core::cmd::kEnter);
  EXPECT_EQ(date, PackedDate::Of(2026, 5, 22));
  EXPECT_EQ(Text(5, 3, 10), "22.05.2026");

  Type("C-l Enter");
  core::EditDate(date, 5, 3, {core::cmd::kEnter});
  EXPECT_TRUE(date.empty());
  EXPECT_EQ(Text(5, 3, 10), std::string(10, ' '));
  EXPECT_EQ(Attr(5, 3), core::ColourOf(core::Role::kDialogBackground));

  core::DayMonth day_month{3, 9};
  Type("Right Right 1 1 Enter");  // overwrite the month after a move
  core::EditDayMonth(day_month, 5, 4, {core::cmd::kEnter});
  EXPECT_EQ(day_month, (core::DayMonth{11, 9}));
  EXPECT_EQ(Text(5, 4, 6), "09.11.");
}

}  // namespace
