#include "sheets/birthday_sheet.h"

#include "core/moon.h"
#include "core/names.h"
#include "render/canvas.h"
#include "render/fonts.h"

namespace sheets {

using core::PackedDate;
using core::Text;

namespace {

Text Cut(Text text) {
  if (text.size() > 255) text.resize(255);
  return text;
}

Text LongDate(const PackedDate& date) {
  return std::to_string(date.day) + ". " + core::MonthName(date.month, false) + " " +
         std::to_string(core::YearOf(date));
}

}  // namespace

PackedDate BirthdayDate(const PackedDate& born, int age) {
  return PackedDate::Of(core::YearOf(born) + age, born.month, born.day);
}

Text BirthdayTitleLine(const PackedDate& born, int age) {
  return Text(age == 1 ? "Jahr " : "Jahre ") + "alt wird heute am " +
         LongDate(BirthdayDate(born, age));
}

Text BirthdayParagraph(const PackedDate& born, int age, const Text& place) {
  const PackedDate birthday = BirthdayDate(born, age);
  const int days = core::ToDayNumber(birthday) - core::ToDayNumber(born);
  const core::MoonDayResult moon = core::MoonDay(born);
  const int phase = moon.phase_class >= 1 && moon.phase_class <= 8 ? moon.phase_class : 1;
  const int zodiac = moon.zodiac_index >= 0 && moon.zodiac_index <= 11 ? moon.zodiac_index : 0;
  Text text = "Vor " + std::to_string(days) + " Tagen, an einem " + core::WeekdayName(born) +
              " im Jahre " + std::to_string(core::YearOf(born)) +
              ", kam das Geburtstagskind unter " + core::kPhaseDative[phase] + " im Sternzeichen " +
              core::kZodiacGenitive[zodiac];
  if (!place.empty()) text += " in " + place;
  text += " zur Welt.";
  return Cut(text);
}

SheetJob BirthdaySheetJob(SheetSource& source, const BirthdayOptions& options, int printer_type,
                          bool no_credit) {
  SheetJob job;
  job.title = "Geburtstagsblatt";
  job.layout = SheetLayout::For(printer_type, options.font, no_credit);
  const PackedDate born = options.born;
  const int year = core::YearOf(born), month = born.month, day = born.day;
  const int last_year = core::YearOf(BirthdayDate(born, options.age));
  const Text month_name = core::MonthName(month, false);

  std::vector<SheetEvent> day_events = source.Events(month, day);
  SheetSection exact{Cut("Weltgeschehen am " + LongDate(born) + ":"), "--", {}};
  AppendDashEntries(exact, EventsOfYear(day_events, year));
  const bool exact_printed = !exact.entries.empty();
  job.sections.push_back(std::move(exact));
  job.sections.push_back(
      DaySection(Cut(Text(exact_printed ? "Weiteres " : "") + "Weltgeschehen im " + month_name +
                     " " + std::to_string(year) + ":"),
                 month_name, EventsOfMonth(source, year, month, day)));

  // Other years of the same day; "Bisheriges Leben" keeps only those lived.
  const int low = year;
  const int high = options.life_so_far ? last_year : 100000;
  std::erase_if(day_events, [&](const SheetEvent& e) { return core::YearOf(e.date) == year; });
  job.sections.push_back(
      YearSection(Cut("Das geschah an einem " + std::to_string(day) + ". " + month_name + ":"),
                  options.life_so_far ? EventsBetween(day_events, low, high) : day_events));
  const auto persons = [&](PersonList list) {
    std::vector<SheetPerson> p = source.Persons(list, month, day);
    return options.life_so_far ? PersonsBetween(std::move(p), low, high) : p;
  };
  job.sections.push_back(
      YearSection("Am gleichen Tag haben Geburtstag", persons(PersonList::kBirths)));
  job.sections.push_back(YearSection("Am gleichen Tag starben", persons(PersonList::kDeaths)));
  if (options.patrons != PatronChoice::kNone)
    job.sections.push_back(PatronSection(source.Patrons(month, day), options.patrons));

  const Text name = options.name.empty() ? Text("???") : options.name;
  const Text title = BirthdayTitleLine(born, options.age);
  const Text paragraph = BirthdayParagraph(born, options.age, options.place);
  const Text birth_line = core::WeekdayName(born) + ", " + LongDate(born);
  const int age = options.age;
  const bool follow_titles = options.follow_titles;
  const int font = options.font;
  job.header = [=](SheetPen& pen, int page) {
    const SheetLayout& layout = *pen.layout;
    if (page > 1) {
      if (!follow_titles) return;
      pen.Role(TextRole::kSubHeading);
      SheetTextXY(layout.heading_column, pen.y, "Geburtstagsblatt f\x81r");
      DrawPageNumber(pen, page);
      pen.NextLine();
      pen.Role(TextRole::kHeading);
      SheetTextXY(layout.heading_column, pen.y, name);
      pen.NextLine();
      pen.Role(TextRole::kSubHeading);
      SheetTextXY(layout.heading_column, pen.y, birth_line);
      pen.NextLine();
      return;
    }
    const int m = layout.m;
    // The age number, centred on its point.
    render::CanvasSetTextStyle(SheetFontNumber(font), 0, 1);
    render::CanvasSetLineStyle(0, 0, 4);
    const double size = font == 7 ? 1.8 : 2.5;
    render::CanvasSetCharSize(size, size);
    render::FontSetJustify(render::justify::kCentre, render::justify::kMiddle);
    SheetTextXY(168 * m + 160 * m, 158, std::to_string(age));
    render::FontSetJustify(render::justify::kLeft, render::justify::kTop);
    const int column = 168 * m + 330 * m;
    pen.Role(TextRole::kSubHeading);
    SheetTextXY(column, pen.y, title);
    pen.NextLine();
    pen.Role(TextRole::kHeading);
    SheetTextXY(column, pen.y, name);
    pen.NextLine();
    pen.Role(TextRole::kSubHeading);
    DrawEntry(pen, column, paragraph);
    pen.y = 448;
  };
  return job;
}

}  // namespace sheets
