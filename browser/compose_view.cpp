#include "browser/compose_view.h"

#include "holidays/abroad.h"

namespace browser {

const char* ViewTitle(int mode) {
  static const char* const kTitles[] = {"",
                                        "Geburtstage",
                                        "Todestage",
                                        "Weltgeschehen",
                                        "Namenspatrone",
                                        "Feier- und Gedenktage",
                                        "Pers\x94nliche Daten"};
  return mode >= 1 && mode <= 6 ? kTitles[mode] : "";
}

bool PersonShown(const PersonRecord& person, const CategoryFlags& categories) {
  if (!person.first_occupation_set) return false;
  for (const CategoryFlags& flags : person.occupation_categories)
    for (int i = 0; i < kPersonCategories; ++i)
      if (flags[i] && categories[i]) return true;
  return false;
}

void ComposeView(LineList& list, int mode, const core::PackedDate& date,
                 const ComposeSettings& settings, DaySource& source,
                 const std::function<void()>& on_line) {
  list.Clear();
  const int month = date.month, day = date.day, year = core::YearOf(date);
  const LineColours colours = settings.colours;
  // Reports every newly stored line to the progress indicator.
  int reported = 0;
  auto report = [&] {
    for (; reported < list.count(); ++reported)
      if (on_line) on_line();
  };
  switch (mode) {
    case kBirthsView:
    case kDeathsView: {
      const PersonList kind = mode == kBirthsView ? PersonList::kBirths : PersonList::kDeaths;
      source.Persons(kind, month, day, [&](const PersonRecord& p) {
        if (!PersonShown(p, settings.categories)) return true;
        bool more = AddPerson(list, p.entry, kind, colours);
        report();
        return more;
      });
      break;
    }
    case kEventsView:
      source.Events(month, day, [&](const EventEntry& e) {
        bool more = AddEvent(list, e, year, colours);
        report();
        return more;
      });
      break;
    case kPatronsView:
      source.Patrons(month, day, [&](const PatronEntry& p) {
        bool more = AddPatron(list, p, colours);
        report();
        return more;
      });
      break;
    case kFeastsView: {
      source.Feasts(month, day, [&](const FeastEntry& f) {
        bool more = AddFeast(list, f, colours);
        report();
        return more;
      });
      auto lines =
          holidays::AbroadLines(holidays::HolidaysAbroad(date), colours.highlight, colours.text);
      for (const core::Text& l : lines)
        if (!list.Store(l)) break;
      report();
      break;
    }
    case kPersonalView:
      source.Personal(month, day, [&](const PersonalEntry& e) {
        bool more = AddPersonal(list, e, year, colours);
        report();
        return more;
      });
      break;
    default:
      break;
  }
}

}  // namespace browser
