#include "holidays/feasts.h"

namespace holidays {
namespace {

using core::PackedDate;
using core::Text;

struct Context {
  DayNumber d;
  int year, month, day;
  Country country;
  bool catholic;
  bool Is(Country c) const { return country == c; }
};

Feast Named(const char* name, bool legal = false) {
  return {name, legal};
}

// Easter and Advent feasts. Returns true when one matched.
bool MoveableFeast(const Context& c, const YearAnchors& a, Feast& out) {
  const DayNumber e = a.easter, d = c.d;
  if (d == e - 48) return out = Named("Rosenmontag"), true;
  if (d == e - 47)
    return out = Named(c.Is(Country::kSwitzerland) ? "Fasnachtsdienstag" : "Faschingsdienstag"),
           true;
  if (d == e - 46) return out = Named("Aschermittwoch"), true;
  if (d == e - 7) return out = Named("Palmsonntag"), true;
  if (d == e - 3) return out = Named("Gr\x81ndonnerstag"), true;
  if (d == e - 2) return out = Named("Karfreitag", true), true;
  if (d == e) return out = Named("Ostern"), true;
  if (d == e + 1) return out = Named("Ostermontag", true), true;
  if (d == e + 39) return out = Named(c.catholic ? "Christi Himmelfahrt" : "Auffahrt", true), true;
  if (d == e + 49) return out = Named("Pfingsten"), true;
  if (d == e + 50) return out = Named("Pfingstmontag", true), true;
  if (d == e + 60) return out = Named("Fronleichnam", c.catholic || c.Is(Country::kAustria)), true;
  if (d == e + 68 && c.catholic) return out = Named("Herz-Jesu-Fest"), true;
  for (int k = 0; k < 4; ++k)
    if (d == a.advent + 7 * k) return out = Feast{std::to_string(k + 1) + ". Advent", false}, true;
  return false;
}

bool CountrySunday(const Context& c, const YearAnchors& a, Feast& out) {
  if (c.Is(Country::kSwitzerland)) {
    if (c.d == NthWeekdayOfMonth(2, kSunday, 5, c.year)) return out = Named("Muttertag"), true;
    if (c.d == NthWeekdayOfMonth(3, kSunday, 9, c.year)) return out = Named("Eidg. Bettag"), true;
  } else if (c.Is(Country::kGermany)) {
    if (c.d == a.advent - 14) return out = Named("Volkstrauertag"), true;
    if (c.d == a.advent - 11) return out = Named("Bu\xE1- und Bettag"), true;
    if (c.d == a.advent - 7) return out = Named("Totensonntag"), true;
  }
  return false;
}

// Fixed dates: a date whose condition does not hold gives no name.
void FixedDate(const Context& c, Feast& out) {
  const bool ch = c.Is(Country::kSwitzerland), de = c.Is(Country::kGermany),
             at = c.Is(Country::kAustria), cat = c.catholic;
  auto when = [&](bool condition, const char* name, bool legal = false) {
    if (condition) out = Named(name, legal);
  };
  switch (c.month * 100 + c.day) {
    case 101:
      return when(true, "Neujahr", true);
    case 102:
      return when(ch, "Berchtoldstag", true);
    case 106:
      return when(cat, "Hl. 3 K\x94nige", at);
    case 202:
      return when(true, cat ? "Mari\x84 Lichtmess" : "Lichtmess");
    case 214:
      return when(true, "Valentinstag");
    case 325:
      return when(true, cat ? "Verk\x81ndigung des Herrn" : "Mari\x84 Verk\x81ndigung");
    case 501:
      return when(true, ch ? "Tag der Arbeit" : de ? "Maifeiertag" : "Staatsfeiertag", !ch);
    case 511:
      return when(true, "Mamertus (Eisheiliger)");
    case 512:
      return when(true, "Pankratius (Eisheiliger)");
    case 513:
      return when(true, "Servatius (Eisheiliger)");
    case 602:
      return when(cat, "Mari\x84 Heimsuchung");
    case 617:
      return when(de && c.year <= 1990, "Gedenktag");
    case 624:
      return when(de, "Johannistag");
    case 627:
      return when(de,
                  "Siebenschl\x84"
                  "fer");
    case 801:
      return when(ch, "Bundesfeier", c.year >= 1994);
    case 806:
      return when(cat, "Verkl\x84rung des Herrn");
    case 815:
      return when(cat, "Mari\x84 Himmelfahrt", true);
    case 908:
      return when(cat, "Mari\x84 Geburt");
    case 914:
      return when(cat, "Kreuzerh\x94hung");
    case 1003:
      return when(de && c.year >= 1990, "Tag der Wiedervereinigung", true);
    case 1026:
      return when(at && c.year >= 1964, "Nationalfeiertag", true);
    case 1031:
      return when(de && !cat, "Reformationstag");
    case 1101:
      return when(true, "Allerheiligen", cat || at);
    case 1102:
      return when(true, "Allerseelen");
    case 1206:
      return when(true, "St. Nikolaus");
    case 1208:
      return when(cat, "Mari\x84 Empf\x84ngnis", at);
    case 1224:
      return when(true, "Heiliger Abend");
    case 1225:
      return when(true, "Weihnachten", true);
    case 1226:
      return when(true, "Stephanstag", true);
    case 1228:
      return when(true, "Unschuldige Kinder");
    case 1231:
      return when(true, "Silvester");
    default:
      return;
  }
}

void LastRules(const Context& c, Feast& out) {
  if (c.Is(Country::kGermany) && c.d == NthWeekdayOfMonth(1, kSunday, 10, c.year))
    out = Named("Erntedankfest");
  else if (c.Is(Country::kSwitzerland) && !c.catholic &&
           c.d == FirstWeekdayOnOrAfter(kSunday, 31, 10, c.year))
    out = Named("Reformations- Sonntag");
}

}  // namespace

Feast FeastOfTheDay(const PackedDate& date, const YearAnchors& anchors, Country country,
                    Confession confession) {
  Context c{core::ToDayNumber(date),
            core::YearOf(date),
            date.month,
            date.day,
            country,
            confession == Confession::kCatholic};
  Feast out;
  if (MoveableFeast(c, anchors, out) || CountrySunday(c, anchors, out)) return out;
  FixedDate(c, out);
  if (out.name.empty()) LastRules(c, out);
  return out;
}

Feast FeastOfTheDay(const PackedDate& date, Country country, Confession confession) {
  return FeastOfTheDay(date, YearAnchors::Of(core::YearOf(date)), country, confession);
}

}  // namespace holidays
