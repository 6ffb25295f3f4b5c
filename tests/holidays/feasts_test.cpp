#include "holidays/feasts.h"

#include <gtest/gtest.h>

namespace holidays {
namespace {

using core::PackedDate;

PackedDate D(int y, int m, int d) {
  return PackedDate::Of(y, m, d);
}
DayNumber N(int y, int m, int d) {
  return core::ToDayNumber(D(y, m, d));
}

TEST(WeekdayRulesTest, EasterAndAdvent) {
  struct Case {
    int year, month, day;
  };
  const Case easter[] = {{1583, 4, 10}, {1954, 4, 18}, {1981, 4, 19}, {2000, 4, 23},
                         {2285, 3, 22}, {2038, 4, 25}, {2026, 4, 5},  {1940, 3, 24}};
  for (const Case& c : easter) EXPECT_EQ(EasterSunday(c.year), N(c.year, c.month, c.day)) << c.year;
  const Case advent[] = {{1992, 11, 29}, {1995, 12, 3}, {1994, 11, 27}, {2026, 11, 29}};
  for (const Case& c : advent)
    EXPECT_EQ(FirstAdventSunday(c.year), N(c.year, c.month, c.day)) << c.year;
}

TEST(WeekdayRulesTest, EasterIsAlwaysASundayInMarchOrApril) {
  for (int y = 1583; y <= 2299; ++y) {
    DayNumber e = EasterSunday(y);
    EXPECT_EQ(IsoWeekday(e), kSunday) << y;
    EXPECT_GE(e, N(y, 3, 22)) << y;
    EXPECT_LE(e, N(y, 4, 25)) << y;
    EXPECT_EQ(IsoWeekday(FirstAdventSunday(y)), kSunday) << y;
  }
}

TEST(WeekdayRulesTest, NthAndOnOrAfter) {
  EXPECT_EQ(NthWeekdayOfMonth(0, kMonday, 5, 1995), N(1995, 5, 29));
  EXPECT_EQ(NthWeekdayOfMonth(0, kMonday, 5, 1992), N(1992, 5, 25));
  EXPECT_EQ(NthWeekdayOfMonth(1, kMonday, 5, 1995), N(1995, 5, 1));
  EXPECT_EQ(NthWeekdayOfMonth(3, kThursday, 4, 1992), N(1992, 4, 16));
  EXPECT_EQ(FirstWeekdayOnOrAfter(kSunday, 31, 10, 1993), N(1993, 10, 31));
  EXPECT_EQ(FirstWeekdayOnOrAfter(kMonday, 6, 1, 1992), N(1992, 1, 6));
  EXPECT_EQ(FirstWeekdayOnOrAfter(kMonday, 7, 1, 1992), N(1992, 1, 13));
}

struct FeastCase {
  PackedDate date;
  Country country;
  Confession confession;
  const char* name;
  bool legal;
};

TEST(FeastTest, TableOfDays) {
  const auto de = Country::kGermany, ch = Country::kSwitzerland, at = Country::kAustria;
  const auto cat = Confession::kCatholic, ref = Confession::kReformed;
  const FeastCase cases[] = {
      {D(1992, 11, 18), de, ref, "Bu\xE1- und Bettag", false},
      {D(1992, 11, 22), de, ref, "Totensonntag", false},
      {D(1992, 11, 15), de, ref, "Volkstrauertag", false},
      {D(1992, 10, 4), de, ref, "Erntedankfest", false},
      {D(1989, 10, 3), de, ref, "", false},
      {D(1990, 10, 3), de, ref, "Tag der Wiedervereinigung", true},
      {D(1940, 3, 25), de, cat, "Ostermontag", true},
      {D(1992, 4, 16), de, ref, "Gr\x81ndonnerstag", false},
      {D(1992, 4, 17), ch, ref, "Karfreitag", true},
      {D(1992, 5, 28), ch, ref, "Auffahrt", true},
      {D(1992, 5, 28), de, cat, "Christi Himmelfahrt", true},
      {D(1992, 3, 3), ch, ref, "Fasnachtsdienstag", false},
      {D(1992, 3, 3), at, cat, "Faschingsdienstag", false},
      {D(1992, 1, 2), ch, ref, "Berchtoldstag", true},
      {D(1992, 1, 2), de, ref, "", false},
      {D(1992, 2, 2), de, cat, "Mari\x84 Lichtmess", false},
      {D(1992, 2, 2), de, ref, "Lichtmess", false},
      {D(1992, 3, 25), de, ref, "Mari\x84 Verk\x81ndigung", false},
      {D(1992, 3, 25), de, cat, "Verk\x81ndigung des Herrn", false},
      {D(1992, 10, 31), de, ref, "Reformationstag", false},
      {D(1992, 10, 31), de, cat, "", false},
      {D(1993, 10, 31), ch, ref, "Reformations- Sonntag", false},
      {D(1992, 9, 20), ch, ref, "Eidg. Bettag", false},
      {D(1992, 5, 10), ch, ref, "Muttertag", false},
      {D(1992, 11, 29), de, ref, "1. Advent", false},
      {D(1992, 12, 20), de, ref, "4. Advent", false},
      {D(1992, 12, 26), at, cat, "Stephanstag", true},
      {D(1990, 6, 17), de, ref, "Gedenktag", false},
      {D(1991, 6, 17), de, ref, "", false},
      {D(1963, 10, 26), at, cat, "", false},
      {D(1964, 10, 26), at, cat, "Nationalfeiertag", true},
      // Herz-Jesu-Fest (Easter + 68) only for Catholics; Reformed go on to the other rules.
      {D(1992, 6, 26), de, cat, "Herz-Jesu-Fest", false},
      {D(1992, 6, 26), de, ref, "", false},
      // Legal holidays by national law.
      {D(1992, 6, 8), de, ref, "Pfingstmontag", true},
      {D(1992, 6, 8), ch, cat, "Pfingstmontag", true},
      {D(1992, 5, 1), de, ref, "Maifeiertag", true},
      {D(1992, 5, 1), at, cat, "Staatsfeiertag", true},
      {D(1992, 5, 1), ch, ref, "Tag der Arbeit", false},
      {D(1992, 1, 6), at, cat, "Hl. 3 K\x94nige", true},
      {D(1992, 1, 6), de, cat, "Hl. 3 K\x94nige", false},
      {D(1992, 12, 8), at, cat, "Mari\x84 Empf\x84ngnis", true},
      {D(1992, 12, 8), de, cat, "Mari\x84 Empf\x84ngnis", false},
      {D(1992, 6, 18), at, ref, "Fronleichnam", true},
      {D(1992, 6, 18), de, ref, "Fronleichnam", false},
      {D(1992, 6, 18), de, cat, "Fronleichnam", true},
      {D(1992, 11, 1), at, ref, "Allerheiligen", true},
      {D(1992, 11, 1), de, ref, "Allerheiligen", false},
      {D(1993, 8, 1), ch, ref, "Bundesfeier", false},
      {D(1994, 8, 1), ch, ref, "Bundesfeier", true},
  };
  for (const FeastCase& c : cases) {
    Feast f = FeastOfTheDay(c.date, c.country, c.confession);
    EXPECT_EQ(f.name, c.name) << core::YearOf(c.date) << "-" << int(c.date.month) << "-"
                              << int(c.date.day) << " country " << int(c.country);
    EXPECT_EQ(f.legal, c.legal) << f.name;
  }
}

TEST(FeastTest, NamesFitThirtyCharacters) {
  for (int country = 0; country < 3; ++country)
    for (int confession = 0; confession < 2; ++confession)
      for (DayNumber n = N(1992, 1, 1); n <= N(1993, 12, 31); ++n) {
        Feast f = FeastOfTheDay(core::FromDayNumber(n), static_cast<Country>(country),
                                static_cast<Confession>(confession));
        EXPECT_LE(f.name.size(), 30u);
        EXPECT_FALSE(f.legal && f.name == "Ostern");
      }
}

}  // namespace
}  // namespace holidays
