#include "core/moon.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(MoonTest, PhaseClassRules) {
  struct Case {
    double p0, p24;
    int phase_class;
  };
  const Case cases[] = {
      {359.0, 11.0, 1}, {170.0, 180.0, 5}, {90.0, 101.0, 3},  {265.0, 277.0, 7},
      {40.0, 52.0, 2},  {120.0, 132.0, 4}, {200.0, 212.0, 6}, {300.0, 312.0, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(PhaseClassOf(c.p0, c.p24), c.phase_class) << c.p0;
}

TEST(MoonTest, KnownNewAndFullMoons) {
  struct Case {
    int y, m, d, phase_class;
  };
  const Case cases[] = {
      {2017, 8, 21, 1},  // total solar eclipse, new moon in the evening
      {2018, 7, 27, 5},  // total lunar eclipse, full moon in the evening
      {2000, 1, 21, 5},  // total lunar eclipse in the early morning
      {2017, 8, 20, 8}, {2018, 7, 26, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MoonDay(PackedDate::Of(c.y, c.m, c.d)).phase_class, c.phase_class) << c.y;
}

TEST(MoonTest, ZodiacUsesTheSunAtTheEndOfTheDay) {
  EXPECT_EQ(MoonDay(PackedDate::Of(1992, 3, 19)).zodiac_index, 11);
  EXPECT_EQ(MoonDay(PackedDate::Of(1992, 3, 21)).zodiac_index, 0);
  EXPECT_EQ(MoonDay(PackedDate::Of(1992, 7, 15)).zodiac_index, 3);
  EXPECT_EQ(MoonDay(PackedDate::Of(1992, 12, 24)).zodiac_index, 9);
  Text keep = "x";
  EXPECT_FALSE(ZodiacName(12, keep));
  EXPECT_EQ(keep, "x");
  EXPECT_EQ(ZodiacName(4), "L\x94we");
  EXPECT_STREQ(kZodiacGenitive[8], "des Sch\x81tzen");
}

TEST(MoonTest, NamesLongAndShort) {
  EXPECT_EQ(PhaseClassName(2, true), "Zunehm. Neumond");
  EXPECT_EQ(PhaseClassName(2, false), "Zunehmender Neumond");
  EXPECT_EQ(PhaseClassName(5, false), "Vollmond");
  EXPECT_EQ(PhaseClassName(3, true), PhaseClassName(7, true));
  for (int c : {2, 4, 6, 8}) EXPECT_NE(PhaseClassName(c, true), PhaseClassName(c, false));
  EXPECT_STREQ(kPhaseDative[6], "abnehmendem Vollmond");
}

TEST(MoonTest, EveryDayHasOneClassAndASign) {
  int new_moons = 0;
  for (DayNumber n = ToDayNumber(PackedDate::Of(2000, 1, 1));
       n < ToDayNumber(PackedDate::Of(2010, 1, 1)); ++n) {
    MoonDayResult r = MoonDay(FromDayNumber(n));
    ASSERT_GE(r.phase_class, 1);
    ASSERT_LE(r.phase_class, 8);
    ASSERT_GE(r.zodiac_index, 0);
    ASSERT_LE(r.zodiac_index, 11);
    new_moons += r.phase_class == 1;
  }
  EXPECT_EQ(new_moons, 124);  // 10 years of synodic months
}

}  // namespace
}  // namespace core
