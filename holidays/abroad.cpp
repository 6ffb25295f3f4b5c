#include "holidays/abroad.h"

#include "core/moon.h"

namespace holidays {
namespace {

using core::PackedDate;

class Rules {
 public:
  Rules(const PackedDate& date, const YearAnchors& anchors)
      : d_(core::ToDayNumber(date)),
        year_(core::YearOf(date)),
        month_(date.month),
        easter_(anchors.easter),
        full_moon_(core::MoonDay(date).phase_class == 5) {}

  std::vector<AbroadEntry> Evaluate() {
    EasterRules();
    if (full_moon_) Add("Sri Lanka", "    Vollmondfest");
    switch (month_) {
      case 1:
        January();
        break;
      case 2:
        if (Nth(3, kMonday)) Add("USA", "    President's Day");
        break;
      case 3:
        March();
        break;
      case 4:
        if (Nth(3, kThursday)) Add("Island", "    Sommeranfang");
        break;
      case 5:
        May();
        break;
      case 6:
        June();
        break;
      case 8:
        August();
        break;
      case 9:
        September();
        break;
      case 10:
        October();
        break;
      case 11:
        November();
        break;
      default:
        break;
    }
    return std::move(entries_);
  }

 private:
  void Add(const char* country, const char* text) { entries_.push_back({country, text}); }
  void Legal(const char* country) { Add(country, kLegalHolidayText); }
  bool Nth(int n, int weekday) const { return d_ == NthWeekdayOfMonth(n, weekday, month_, year_); }
  bool OnOrAfter(int weekday, int day) const {
    return d_ == FirstWeekdayOnOrAfter(weekday, day, month_, year_);
  }
  // The day of the rule or one of the `after` days that follow it.
  bool Within(DayNumber rule_day, int before, int after) const {
    return d_ >= rule_day - before && d_ <= rule_day + after;
  }

  void EasterRules() {
    if (d_ == easter_ + 7) {
      Add("\x8Egypten", "    Osterfest der koptischen Christen");
    } else if (d_ == easter_ - 3) {
      Add("\x8Egypten", kOptionalHolidayText);
      for (const char* c : {"Kolumbien", "Norwegen", "Peru", "Venezuela"}) Legal(c);
    } else if (d_ == easter_ + 2) {
      Legal("Nordirland");
    } else if (d_ == easter_ + 50) {
      Add("Zypern", "    Wasserfest von Larnaka");
    }
  }

  void January() {
    if (Nth(3, kMonday)) Add("Nordstaaten der USA", "    Martin Luther King Day");
    if (OnOrAfter(kMonday, 6)) Add("Kolumbien", "    Dreik\x94nigsfest");
  }

  void March() {
    if (OnOrAfter(kMonday, 19))
      Legal("Kolumbien");
    else if (Nth(2, kMonday))
      Legal("Swasiland");
  }

  void May() {
    if (Within(NthWeekdayOfMonth(2, kSunday, 5, year_), 1, 0))
      Add("Malta", "    Maltesischer Karneval");
    if (Nth(0, kMonday)) {
      Add("USA", "    Memorial Day (Kriegsopfergedenktag)");
      Add("Grossbritannien", "    Spring Bank Holiday");
    } else if (year_ % 2 == 0 && Nth(2, kSunday)) {
      Add("Belgien", "    Katzenfest in Ypern");
    } else if (year_ % 2 == 0 && Nth(3, kMonday)) {
      Add("Kanada", "    Victoria Day");
    }
  }

  void June() {
    if (Within(FirstWeekdayOnOrAfter(kSunday, 22, 6, year_), 1, 0))
      Add("Malta", "    Imnarja (Musik- und Tanzfest)");
    if (Nth(1, kMonday))
      Add("Neuseeland", "    Geburtstag der britischen K\x94nigin");
    else if (Nth(2, kSaturday))
      Add("Grossbritannien", "    Trooping-the-Colour-Parade (Geburtstag der Queen)");
    if (OnOrAfter(kMonday, 17) || OnOrAfter(kMonday, 29)) Legal("Kolumbien");
  }

  void August() {
    if (Nth(1, kMonday)) {
      Add("Barbados", "    Kadooment Day (Erntedankfest)");
      Add("Island", "    Bank Holiday");
      Add("Kanada", "    Civic Holiday in der Provinz Ontario");
      Add("Sierra Leone", "    Bank Holiday");
    } else if (Nth(0, kMonday)) {
      Add("Grossbritannien", "    Summer Bank Holiday");
    } else if (Nth(1, kSunday)) {
      Add("Jugoslawien", "    Alka-Fest in Sinj (Split)");
    }
    if (OnOrAfter(kMonday, 7) || OnOrAfter(kMonday, 15)) Legal("Kolumbien");
    if (Within(NthWeekdayOfMonth(0, kSunday, 8, year_), 1, 0))
      Add("Irland", "    All Ireland Fleadh");
    if (Within(NthWeekdayOfMonth(1, kSaturday, 8, year_), 0, 2))
      Add("Andorra", "    Andorra-la-Vella-Fest");
  }

  void September() {
    if (OnOrAfter(kSunday, 1))
      Add("Malta",
          "    Sieg \x81"
          "ber die T\x81rken");
    if (Nth(1, kMonday)) {
      Add("USA", "    Labor Day (Tag der Arbeit)");
      Add("Kanada", "    Labor Day (Tag der Arbeit)");
    }
  }

  void October() {
    if (Nth(2, kMonday)) {
      Add("USA", "    Columbus Day (Entdeckung Amerikas)");
      Add("Kanada", "    Thanksgiving Day (Erntedankfest)");
    } else if (Nth(4, kMonday)) {
      Add("USA", "    Veterans Day (Kriegsveteranentag)");
      Add("Neuseeland", "    Labour Day (Tag der Arbeit)");
    }
    if (OnOrAfter(kMonday, 12)) Legal("Kolumbien");
  }

  void November() {
    if (Nth(4, kThursday)) Add("USA", "    Thanksgiving Day");
    if (OnOrAfter(kMonday, 1))
      Legal("Kolumbien");
    else if (OnOrAfter(kMonday, 11))
      Add("Kolumbien", "    Gedenktag (11. November)");
  }

  DayNumber d_;
  int year_;
  int month_;
  DayNumber easter_;
  bool full_moon_;
  std::vector<AbroadEntry> entries_;
};

}  // namespace

std::vector<AbroadEntry> HolidaysAbroad(const PackedDate& date, const YearAnchors& anchors) {
  return Rules(date, anchors).Evaluate();
}

std::vector<AbroadEntry> HolidaysAbroad(const PackedDate& date) {
  return HolidaysAbroad(date, YearAnchors::Of(core::YearOf(date)));
}

std::vector<core::Text> AbroadLines(const std::vector<AbroadEntry>& entries, char highlight_colour,
                                    char text_colour) {
  std::vector<core::Text> lines;
  for (const AbroadEntry& e : entries) {
    lines.push_back(core::Text(1, highlight_colour) + e.country + ":" + core::Text(1, text_colour));
    lines.push_back(e.text);
  }
  return lines;
}

}  // namespace holidays
