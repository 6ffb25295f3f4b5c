#include "sheets/daily_sheet.h"

#include "core/names.h"
#include "render/canvas.h"

namespace sheets {

SheetJob DailySheetJob(SheetSource& source, const DailyOptions& options, int printer_type,
                       bool no_credit) {
  SheetJob job;
  job.title = "Tagesblatt";
  job.layout = SheetLayout::For(printer_type, options.font, no_credit);
  const int month = options.month, day = options.day;
  if (options.events)
    job.sections.push_back(YearSection("Weltgeschehen", source.Events(month, day)));
  if (options.births)
    job.sections.push_back(
        YearSection("Geburtstag", source.Persons(PersonList::kBirths, month, day)));
  if (options.deaths)
    job.sections.push_back(
        YearSection("Todestag", source.Persons(PersonList::kDeaths, month, day)));
  if (options.patrons != PatronChoice::kNone)
    job.sections.push_back(PatronSection(source.Patrons(month, day), options.patrons));

  const core::Text date_line = std::to_string(day) + ". " + core::MonthName(month, false);
  const bool follow_titles = options.follow_titles;
  job.header = [date_line, follow_titles](SheetPen& pen, int page) {
    if (page > 1 && !follow_titles) return;
    const SheetLayout& layout = *pen.layout;
    pen.Role(TextRole::kHeading);
    SheetTextXY(layout.heading_column, pen.y, "Tagesblatt");
    if (page > 1) DrawPageNumber(pen, page);
    pen.NextLine();
    pen.Role(TextRole::kDateLine);
    SheetTextXY(layout.heading_column, pen.y, date_line);
    pen.y = 278;
  };
  return job;
}

}  // namespace sheets
