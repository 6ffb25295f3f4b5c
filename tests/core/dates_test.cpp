#include "core/dates.h"

#include <gtest/gtest.h>

namespace core {
namespace {

class DatesTest : public ::testing::Test {};

TEST_F(DatesTest, KnownDayNumbers) {
  struct Case {
    int y, m, d;
    DayNumber n;
    int weekday;
  };
  const Case cases[] = {
      {1583, 1, 1, 578179, 0},  {1900, 12, 31, 694325, 2},  {1992, 5, 22, 727705, 6},
      {2000, 2, 29, 730544, 3}, {9999, 12, 31, 3652424, 6}, {2000, 3, 1, 730545, 4},
  };
  for (const Case& c : cases) {
    PackedDate date = PackedDate::Of(c.y, c.m, c.d);
    EXPECT_EQ(ToDayNumber(date), c.n) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(FromDayNumber(c.n), date);
    EXPECT_EQ(WeekdayOf(c.n), c.weekday);
  }
}

TEST_F(DatesTest, RoundTripOverEveryCountedDay) {
  DayNumber expected = kEarliestDayNumber;
  for (int y = 1583; y <= 9999; ++y)
    for (int m = 1; m <= 12; ++m) {
      int days = DaysInMonth(PackedDate::Of(y, m, 1));
      for (int d = 1; d <= days; ++d) {
        PackedDate date = PackedDate::Of(y, m, d);
        DayNumber n = ToDayNumber(date);
        ASSERT_EQ(n, expected) << y << "-" << m << "-" << d;
        ASSERT_EQ(FromDayNumber(n), date) << n;
        ++expected;
      }
    }
  EXPECT_EQ(expected - 1, kLatestDayNumber);
}

// Each clamp is reported to the caller, who beeps on its speaker (tests/browser);
// the date model has no speaker to sound.
TEST_F(DatesTest, ClampingIsReportedToTheCaller) {
  bool clamped = false;
  EXPECT_EQ(ToDayNumber(PackedDate::Of(1582, 12, 31), &clamped), kEarliestDayNumber);
  EXPECT_TRUE(clamped);
  clamped = false;
  EXPECT_EQ(FromDayNumber(kLatestDayNumber + 1, &clamped), kLatestDate);
  EXPECT_TRUE(clamped);
  clamped = false;
  EXPECT_EQ(FromDayNumber(1, &clamped), kEarliestDate);
  EXPECT_TRUE(clamped);
  clamped = false;
  EXPECT_EQ(ToDayNumber(kEmptyDate, &clamped), 0);
  EXPECT_TRUE(FromDayNumber(0, &clamped).empty());
  EXPECT_EQ(ToDayNumber(kLatestDate, &clamped), kLatestDayNumber);
  EXPECT_EQ(FromDayNumber(kEarliestDayNumber, &clamped), kEarliestDate);
  EXPECT_FALSE(clamped);
  EXPECT_EQ(ToDayNumber(PackedDate::Of(1500, 1, 1)), kEarliestDayNumber);
}

TEST_F(DatesTest, Validity) {
  struct Case {
    PackedDate date;
    bool up_to_2099;
    bool valid;
  };
  const Case cases[] = {
      {PackedDate::Of(1900, 2, 29), false, false},  {PackedDate::Of(2100, 2, 29), false, false},
      {PackedDate::Of(2000, 2, 29), false, true},   {PackedDate::Of(2100, 1, 1), true, false},
      {PackedDate::Of(2099, 12, 31), true, true},   {PackedDate::Of(9999, 12, 31), false, true},
      {PackedDate::Of(1582, 12, 31), false, false}, {PackedDate::Of(1992, 5, 0), false, false},
      {PackedDate::Of(1992, 0, 5), false, false},   {PackedDate::Of(1992, 13, 5), false, false},
      {PackedDate::Of(1992, 4, 31), false, false},  {kEmptyDate, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsValidDate(c.date, c.up_to_2099), c.valid)
        << YearOf(c.date) << "-" << int(c.date.month) << "-" << int(c.date.day);
}

TEST_F(DatesTest, WeekAndDayOfYear) {
  struct Case {
    int y, m, d;
    const char* week;
    const char* day;
  };
  const Case cases[] = {
      {1992, 1, 1, "1", "  1"},    {1992, 1, 5, "2", "  5"}, {1992, 12, 31, "1", "366"},
      {1993, 1, 1, "53", "  1"},   {1993, 1, 3, "1", "  3"}, {2000, 1, 1, "53", "  1"},
      {1993, 12, 31, "52", "365"},
  };
  for (const Case& c : cases) {
    PackedDate date = PackedDate::Of(c.y, c.m, c.d);
    EXPECT_EQ(WeekOfYearText(date), c.week) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(DayOfYearText(date), c.day);
  }
  EXPECT_EQ(DaysInMonth(PackedDate::Of(1900, 2, 1)), 28);
  EXPECT_EQ(DaysInMonth(PackedDate::Of(2000, 2, 1)), 29);
  EXPECT_EQ(DaysInMonth(PackedDate::Of(1992, 2, 1)), 29);
}

TEST_F(DatesTest, ByteOrderIsDateOrder) {
  EXPECT_LT(kEmptyDate, PackedDate::Of(1, 0, 0));
  EXPECT_LT(PackedDate::Of(1992, 0, 0), PackedDate::Of(1992, 1, 1));
  EXPECT_LT(PackedDate::Of(1992, 5, 0), PackedDate::Of(1992, 5, 1));
  EXPECT_LT(PackedDate::Of(1899, 12, 31), PackedDate::Of(1900, 1, 1));
  EXPECT_GT(PackedDate::Of(9999, 12, 31), PackedDate::Of(9999, 12, 30));
}

}  // namespace
}  // namespace core
