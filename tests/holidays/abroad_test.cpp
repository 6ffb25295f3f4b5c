#include "holidays/abroad.h"

#include <gtest/gtest.h>

#include "core/moon.h"

namespace holidays {
namespace {

using core::PackedDate;

std::vector<std::string> Countries(const PackedDate& date) {
  std::vector<std::string> out;
  for (const AbroadEntry& e : HolidaysAbroad(date)) out.push_back(e.country + "|" + e.text);
  return out;
}

TEST(AbroadTest, MaundyThursday1992IsAlsoTheThirdThursdayOfApril) {
  auto entries = HolidaysAbroad(PackedDate::Of(1992, 4, 16));
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0], (AbroadEntry{"\x8Egypten", kOptionalHolidayText}));
  const char* legal[] = {"Kolumbien", "Norwegen", "Peru", "Venezuela"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(entries[1 + i], (AbroadEntry{legal[i], kLegalHolidayText}));
  EXPECT_EQ(entries[5], (AbroadEntry{"Island", "    Sommeranfang"}));
  EXPECT_EQ(AbroadLines(entries, 4, 15).size(), 12u);
}

TEST(AbroadTest, RulesByMonth) {
  struct Case {
    PackedDate date;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {PackedDate::Of(1992, 5, 25),
       {"USA|    Memorial Day (Kriegsopfergedenktag)", "Grossbritannien|    Spring Bank Holiday"}},
      {PackedDate::Of(1995, 5, 29),
       {"USA|    Memorial Day (Kriegsopfergedenktag)", "Grossbritannien|    Spring Bank Holiday"}},
      {PackedDate::Of(1995, 5, 22), {}},
      {PackedDate::Of(1992, 5, 10),
       {"Malta|    Maltesischer Karneval", "Belgien|    Katzenfest in Ypern"}},
      {PackedDate::Of(1993, 5, 9), {"Malta|    Maltesischer Karneval"}},
      {PackedDate::Of(1993, 11, 1), {"Kolumbien|    Gesetzlicher Feiertag"}},
      {PackedDate::Of(1993, 11, 15), {"Kolumbien|    Gedenktag (11. November)"}},
      {PackedDate::Of(1993, 7, 14), {}},
      {PackedDate::Of(1993, 12, 14), {}},
  };
  for (const Case& c : cases) {
    auto got = Countries(c.date);
    // The full-moon entry depends on the sky; leave it out of these comparisons.
    std::erase(got, "Sri Lanka|    Vollmondfest");
    EXPECT_EQ(got, c.expected) << core::YearOf(c.date) << "-" << int(c.date.month) << "-"
                               << int(c.date.day);
  }
}

TEST(AbroadTest, FirstMondayOfAugustCanAddTheIndependentRules) {
  // 1992-08-03 is the first Monday, two days after the first Saturday (1 August).
  auto got = Countries(PackedDate::Of(1992, 8, 3));
  std::erase(got, "Sri Lanka|    Vollmondfest");
  std::vector<std::string> expected = {
      "Barbados|    Kadooment Day (Erntedankfest)", "Island|    Bank Holiday",
      "Kanada|    Civic Holiday in der Provinz Ontario", "Sierra Leone|    Bank Holiday",
      "Andorra|    Andorra-la-Vella-Fest"};
  EXPECT_EQ(got, expected);
}

TEST(AbroadTest, FullMoonAddsSriLanka) {
  int found = 0;
  for (core::DayNumber n = core::ToDayNumber(PackedDate::Of(1992, 1, 1)); found < 3; ++n) {
    PackedDate date = core::FromDayNumber(n);
    auto got = Countries(date);
    bool sri_lanka = std::find(got.begin(), got.end(), "Sri Lanka|    Vollmondfest") != got.end();
    EXPECT_EQ(sri_lanka, core::MoonDay(date).phase_class == 5);
    found += sri_lanka;
  }
}

TEST(AbroadTest, HeaderLinesCarryColourBytes) {
  auto lines = AbroadLines({{"Zypern", "    Wasserfest von Larnaka"}}, 12, 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "\x0CZypern:\x01");
  EXPECT_EQ(lines[1], "    Wasserfest von Larnaka");
}

}  // namespace
}  // namespace holidays
