#include "holidays/almanac.h"

#include "base/cp437.h"
#include "core/date_parse.h"
#include "core/moon.h"
#include "core/names.h"
#include "holidays/abroad.h"

namespace holidays {

const core::PackedDate kBrowserFirstDate = core::PackedDate::Of(1583, 1, 1);
const core::PackedDate kBrowserLastDate = core::PackedDate::Of(2299, 12, 31);

void AppendAlmanacLine(const core::PackedDate& date, const YearAnchors& anchors, Country country,
                       Confession confession, std::string& out) {
  const core::DayNumber n = core::ToDayNumber(date);
  const int weekday = core::WeekdayOf(n);
  const core::MoonDayResult moon = core::MoonDay(date);
  const Feast feast = FeastOfTheDay(date, anchors, country, confession);
  core::Text day_of_year = core::DayOfYearText(date);
  core::TrimLeadingBlanks(day_of_year);
  out += core::IsoDateText(date);
  out += '\t';
  out += std::to_string(weekday);
  out += '\t';
  out += base::Cp437ToUtf8(core::WeekdayNameOf(weekday));
  out += '\t';
  out += std::to_string(n);
  out += '\t';
  out += core::WeekOfYearText(date);
  out += '\t';
  out += day_of_year;
  out += '\t';
  out += std::to_string(moon.phase_class);
  out += '\t';
  out += base::Cp437ToUtf8(core::PhaseClassName(moon.phase_class, true));
  out += '\t';
  out += std::to_string(moon.zodiac_index);
  out += '\t';
  out += base::Cp437ToUtf8(core::ZodiacName(moon.zodiac_index));
  out += '\t';
  out += base::Cp437ToUtf8(feast.name);
  out += '\t';
  out += feast.legal ? '1' : '0';
  out += '\n';
}

std::string AlmanacListing(const core::PackedDate& from, const core::PackedDate& to,
                           Country country, Confession confession) {
  std::string out;
  const core::DayNumber first = core::ToDayNumber(from), last = core::ToDayNumber(to);
  out.reserve(static_cast<std::size_t>(last - first + 1) * 80);
  YearAnchors anchors;
  for (core::DayNumber n = first; n <= last; ++n) {
    core::PackedDate date = core::FromDayNumber(n);
    if (core::YearOf(date) != anchors.year) anchors = YearAnchors::Of(core::YearOf(date));
    AppendAlmanacLine(date, anchors, country, confession, out);
  }
  return out;
}

std::string AbroadListing(const core::PackedDate& date) {
  std::string out;
  for (const AbroadEntry& e : HolidaysAbroad(date)) {
    out += base::Cp437ToUtf8(e.country + ":") + "\n";
    out += base::Cp437ToUtf8(e.text) + "\n";
  }
  return out;
}

}  // namespace holidays
