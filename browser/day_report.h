// The day as the browser shows it, for batch output: the date panel's items and
// the lines of the chosen views, with their highlighted parts. Rendered as text
// (a terminal gets the highlights in bold) or as one JSON object.
#pragma once

#include <string>
#include <vector>

#include "browser/compose_view.h"
#include "browser/day_source.h"
#include "holidays/feasts.h"

namespace browser {

struct ReportLine {
  std::string text;  // UTF-8, without colour bytes
  struct Span {
    std::size_t start;   // in characters
    std::size_t length;  // in characters
  };
  std::vector<Span> highlights;
};

struct ReportView {
  int mode = 0;
  std::string title;
  int pages = 1;
  std::vector<std::vector<ReportLine>> page_lines;  // per page
};

struct DayReport {
  std::string date;       // ISO
  std::string date_text;  // "22. Mai 1992"
  std::string weekday;
  std::string feast;
  bool legal_holiday = false;
  bool sunday = false;
  int moon_phase = 0;
  std::string moon_phase_name;
  int zodiac = 0;
  std::string zodiac_name;
  std::string week_of_year;
  std::string day_of_year;
  std::string saying;
  std::string saying_author;
  std::vector<ReportView> views;
};

struct ReportSettings {
  holidays::Country country = holidays::Country::kGermany;
  holidays::Confession confession = holidays::Confession::kReformed;
  int saying_style = 0;
  CategoryFlags categories{};
};

// Composes the report for the modes listed (1-6); the lines are those the view
// window shows for the same day and settings.
DayReport BuildDayReport(const core::PackedDate& date, const std::vector<int>& modes,
                         const ReportSettings& settings, DaySource& source);

// Splits a line with colour bytes into text and highlights.
ReportLine ReportLineOf(std::string_view cp437_line, LineColours colours);

// Text output: panel, then each view page by page. With `bold`, highlighted
// parts are wrapped in the terminal's bold attribute. `page` 0 prints all pages.
std::string RenderDayText(const DayReport& report, bool bold, int page);
std::string RenderDayJson(const DayReport& report, int page);

}  // namespace browser
