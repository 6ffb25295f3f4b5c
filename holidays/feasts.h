// The feast or memorial day of a date and whether it is a legal holiday, for the
// holiday country and confession of the settings.
//
// Legal holidays follow the national law of the country: besides Karfreitag,
// Ostermontag, Himmelfahrt, Christmas and the others the rule table always had,
// Pfingstmontag everywhere, 1 May in Germany and Austria, the Catholic feasts
// that are public holidays in Austria, and the Swiss national day from 1994.
#pragma once

#include "core/dates.h"
#include "core/text.h"
#include "holidays/weekday_rules.h"

namespace holidays {

enum class Country { kSwitzerland = 0, kGermany = 1, kAustria = 2 };
enum class Confession { kCatholic = 0, kReformed = 1 };

struct Feast {
  core::Text name;  // at most 30 characters, empty when none
  bool legal = false;
  bool operator==(const Feast&) const = default;
};

// `anchors` must be those of the date's year.
Feast FeastOfTheDay(const core::PackedDate& date, const YearAnchors& anchors, Country country,
                    Confession confession);
Feast FeastOfTheDay(const core::PackedDate& date, Country country, Confession confession);

}  // namespace holidays
