#include "sheets/birth_sheet.h"

#include "core/moon.h"
#include "core/names.h"
#include "render/canvas.h"
#include "render/fonts.h"

namespace sheets {

using core::PackedDate;
using core::Text;
using render::CanvasPoint;

namespace {

Text Cut(Text text) {
  if (text.size() > 255) text.resize(255);
  return text;
}

Text JoinName(const Text& given, const Text& family) {
  if (given.empty()) return family;
  if (family.empty()) return given;
  return Cut(given + " " + family);
}

void DrawLeaf(const SheetLayout& layout, const PackedDate& born) {
  const int m = layout.m;
  const int x0 = kLeafLeft * m, w = kLeafWidth * m, s = kLeafShadow * m;
  render::CanvasSetTextStyle(1, 0, 1);
  render::CanvasSetLineStyle(0, 0, 1);
  render::CanvasRectangle(x0, kLeafTop, x0 + w, kLeafBottom);
  const CanvasPoint shadow[] = {{x0 + w, kLeafTop + 20},        {x0 + w + s, kLeafTop + 20},
                                {x0 + w + s, kLeafBottom + 20}, {x0 + s, kLeafBottom + 20},
                                {x0 + s, kLeafBottom},          {x0 + w, kLeafBottom},
                                {x0 + w, kLeafTop + 20}};
  render::CanvasHatch(45.0, 8.0, shadow);
  render::CanvasPolyline(shadow);

  const int centre = x0 + w / 2;
  render::FontSetJustify(render::justify::kCentre, render::justify::kTop);
  render::CanvasSetCharScale(1, 3, 1, 3);
  SheetTextXY(centre, 38, std::to_string(core::YearOf(born)));
  render::CanvasSetCharScale(1, 2, 1, 2);
  SheetTextXY(centre, 98, core::MonthName(born.month, false));
  render::CanvasSetLineStyle(0, 0, 5);
  render::CanvasSetCharScale(2, 1, 2, 1);
  SheetTextXY(centre, 128, std::to_string(born.day));
  render::CanvasSetLineStyle(0, 0, 1);
  render::CanvasSetCharScale(1, 2, 1, 2);
  SheetTextXY(centre, 428, core::WeekdayName(born));

  render::CanvasSetCharScale(1, 3, 1, 3);
  render::FontSetJustify(render::justify::kLeft, render::justify::kTop);
  SheetTextXY(x0 + 30 * m, 523, core::MoonPhaseName(born, false));
  SheetTextXY(x0 + 30 * m, 568, core::ZodiacName(core::MoonDay(born).zodiac_index));
  render::FontSetJustify(render::justify::kRight, render::justify::kTop);
  SheetTextXY(x0 + w - 30 * m, 568, WeekAndDayText(born));
  render::FontSetJustify(render::justify::kLeft, render::justify::kTop);
}

}  // namespace

Text WeekAndDayText(const PackedDate& date) {
  Text day = core::DayOfYearText(date);
  core::TrimLeadingBlanks(day);
  Text week = core::WeekOfYearText(date);
  core::TrimLeadingBlanks(week);
  return week + "/" + day;
}

std::vector<Text> NameLines(const Text& given, const Text& family,
                            const std::function<int(const Text&)>& width, int width_units) {
  if (given.empty() && family.empty()) return {"???"};
  const Text joined = JoinName(given, family);
  if (given.empty() || family.empty() || width(joined) <= width_units) return {joined};
  return {given, family};
}

SheetJob BirthSheetJob(SheetSource& source, const BirthOptions& options, int printer_type,
                       bool no_credit) {
  SheetJob job;
  job.title = "Geburtsblatt";
  job.layout = SheetLayout::For(printer_type, options.font, no_credit);
  const PackedDate born = options.born;
  const int year = core::YearOf(born), month = born.month, day = born.day;
  const Text month_name = core::MonthName(month, false);
  const Text month_year = month_name + " " + std::to_string(year);

  SheetSection exact{
      Cut("Weltgeschehen am " + std::to_string(day) + ". " + month_year + ":"), "--", {}};
  AppendDashEntries(exact, EventsOfYear(source.Events(month, day), year));
  const bool exact_printed = !exact.entries.empty();
  AppendDashEntries(exact, PersonsOfYear(source.Persons(PersonList::kBirths, month, day), year),
                    "Geburtstag von ");
  AppendDashEntries(exact, PersonsOfYear(source.Persons(PersonList::kDeaths, month, day), year),
                    "Todestag von ");
  job.sections.push_back(std::move(exact));
  job.sections.push_back(DaySection(
      Cut(Text(exact_printed ? "Weiteres " : "") + "Weltgeschehen im " + month_year + ":"),
      month_name, EventsOfMonth(source, year, month, day)));
  job.sections.push_back(DaySection(Cut("Weitere Geburtstage im " + month_year + ":"), "",
                                    BirthsOfMonth(source, year, month, day)));
  if (options.patrons != PatronChoice::kNone)
    job.sections.push_back(PatronSection(source.Patrons(month, day), options.patrons));

  const BirthOptions o = options;
  job.header = [o](SheetPen& pen, int page) {
    const SheetLayout& layout = *pen.layout;
    const auto name_lines = [&](int column) {
      pen.Role(TextRole::kDateLine);
      return NameLines(
          o.given, o.family, [](const Text& t) { return render::CanvasTextWidth(t); },
          layout.right_limit - column);
    };
    if (page > 1) {
      if (!o.follow_titles) return;
      pen.Role(TextRole::kSubHeading);
      SheetTextXY(layout.heading_column, pen.y, "Geburtsblatt f\x81r");
      DrawPageNumber(pen, page);
      pen.NextLine();
      pen.Role(TextRole::kHeading);
      SheetTextXY(layout.heading_column, pen.y,
                  o.given.empty() && o.family.empty() ? Text("???") : JoinName(o.given, o.family));
      pen.NextLine();
      return;
    }
    DrawLeaf(layout, o.born);
    const int column = (kLeafLeft + kLeafWidth + kLeafShadow + 60) * layout.m;
    pen.Role(TextRole::kHeading);
    SheetTextXY(column, pen.y, "Geburtsblatt f\x81r");
    pen.NextLine();
    for (const Text& line : name_lines(column)) {
      SheetTextXY(column, pen.y, line);
      pen.NextLine();
    }
    if (!o.place.empty()) {
      pen.Role(TextRole::kHeading);
      SheetTextXY(column, pen.y, "geboren in");
      pen.NextLine();
      pen.Role(TextRole::kDateLine);
      SheetTextXY(column, pen.y, o.place);
      pen.NextLine();
    }
    pen.y = 678;
  };
  return job;
}

}  // namespace sheets
