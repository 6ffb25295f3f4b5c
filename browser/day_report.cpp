#include "browser/day_report.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "base/cp437.h"
#include "browser/json_text.h"
#include "core/date_parse.h"
#include "core/moon.h"
#include "core/names.h"

namespace browser {
namespace {

// The colour bytes the report composes with; any two distinct bytes serve.
constexpr LineColours kReportColours{1, 4};

std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Characters [start, start + length) of a UTF-8 text.
std::string Utf8Slice(const std::string& s, std::size_t start, std::size_t length) {
  std::size_t i = 0, index = 0, from = s.size(), to = s.size();
  for (; i <= s.size(); ++i) {
    if (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (index == start) from = i;
    if (index == start + length) {
      to = i;
      break;
    }
    ++index;
  }
  return from >= s.size() ? std::string() : s.substr(from, to - from);
}

// Drops the blanks at the end of a UTF-8 text; its length in characters afterwards.
std::size_t TrimTrailingBlanks(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return Utf8Length(s);
}

}  // namespace

ReportLine ReportLineOf(std::string_view line, LineColours colours) {
  ReportLine out;
  core::Text run;
  bool highlight = false;
  std::size_t position = 0, span_start = 0;
  auto flush = [&] {
    std::string utf8 = base::Cp437ToUtf8(run);
    position += Utf8Length(utf8);
    out.text += utf8;
    run.clear();
  };
  for (char c : line) {
    auto byte = static_cast<unsigned char>(c);
    if (byte > 15) {
      run += c;
      continue;
    }
    flush();
    if (c == colours.highlight && !highlight) {
      highlight = true;
      span_start = position;
    } else if (c != colours.highlight && highlight) {
      highlight = false;
      if (position > span_start) out.highlights.push_back({span_start, position - span_start});
    }
  }
  flush();
  if (highlight && position > span_start)
    out.highlights.push_back({span_start, position - span_start});
  // The window pads its lines with blanks; on the command line they only
  // leave invisible tails, so they go, and the highlights with them.
  const std::size_t kept = TrimTrailingBlanks(out.text);
  std::erase_if(out.highlights, [kept](const ReportLine::Span& s) { return s.start >= kept; });
  for (ReportLine::Span& s : out.highlights) s.length = std::min(s.length, kept - s.start);
  return out;
}

DayReport BuildDayReport(const core::PackedDate& date, const std::vector<int>& modes,
                         const ReportSettings& settings, DaySource& source) {
  DayReport r;
  const core::DayNumber n = core::ToDayNumber(date);
  const holidays::Feast feast =
      holidays::FeastOfTheDay(date, settings.country, settings.confession);
  const core::MoonDayResult moon = core::MoonDay(date);
  r.date = core::IsoDateText(date);
  r.date_text = base::Cp437ToUtf8(core::DayText(date) + ". " + core::MonthName(date.month, false) +
                                  " " + std::to_string(core::YearOf(date)));
  r.weekday = base::Cp437ToUtf8(core::WeekdayName(date));
  r.sunday = core::WeekdayOf(n) == 1;
  r.feast = base::Cp437ToUtf8(feast.name);
  TrimTrailingBlanks(r.feast);
  r.legal_holiday = feast.legal;
  r.moon_phase = moon.phase_class;
  r.moon_phase_name = base::Cp437ToUtf8(core::PhaseClassName(moon.phase_class, true));
  r.zodiac = moon.zodiac_index;
  r.zodiac_name = base::Cp437ToUtf8(core::ZodiacName(moon.zodiac_index));
  r.week_of_year = core::WeekOfYearText(date);
  core::Text day_of_year = core::DayOfYearText(date);
  core::TrimLeadingBlanks(day_of_year);
  r.day_of_year = day_of_year;
  core::Text saying = source.Saying(settings.saying_style, date.month, date.day);
  if (std::size_t at = saying.find('@'); at != core::Text::npos) {
    r.saying_author = base::Cp437ToUtf8(saying.substr(at + 1));
    TrimTrailingBlanks(r.saying_author);
    saying.resize(at);
  }
  r.saying = base::Cp437ToUtf8(saying);
  TrimTrailingBlanks(r.saying);

  ComposeSettings compose{settings.categories, kReportColours};
  for (int mode : modes) {
    LineList list;
    ComposeView(list, mode, date, compose, source);
    ReportView view;
    view.mode = mode;
    view.title = base::Cp437ToUtf8(ViewTitle(mode));
    view.pages = list.Pages();
    for (int page = 0; page < view.pages; ++page) {
      std::vector<ReportLine> lines;
      // A page shows its lines up to the first empty one, as the window does.
      for (int k = 0; k < kPageLines; ++k) {
        const core::Text& l = list.line(page * kPageLines + k + 1);
        if (l.empty()) break;
        lines.push_back(ReportLineOf(l, kReportColours));
      }
      view.page_lines.push_back(std::move(lines));
    }
    r.views.push_back(std::move(view));
  }
  return r;
}

std::string RenderDayText(const DayReport& r, bool bold, int page) {
  std::string out;
  out += r.weekday + ", " + r.date_text + "\n";
  if (!r.feast.empty()) out += r.feast + (r.legal_holiday ? " (gesetzlicher Feiertag)" : "") + "\n";
  out += "Mond: " + r.moon_phase_name + "   Tierkreis: " + r.zodiac_name +
         "   Woche/Tag: " + r.week_of_year + "/" + r.day_of_year + "\n";
  if (!r.saying.empty()) {
    out += "\n" + r.saying + "\n";
    if (!r.saying_author.empty()) out += "    " + r.saying_author + "\n";
  }
  for (const ReportView& v : r.views) {
    for (int p = 1; p <= v.pages; ++p) {
      if (page != 0 && p != page) continue;
      out +=
          "\n" + v.title + "   Seite " + std::to_string(p) + "/" + std::to_string(v.pages) + "\n";
      for (const ReportLine& line : v.page_lines[static_cast<std::size_t>(p - 1)]) {
        if (!bold || line.highlights.empty()) {
          out += line.text + "\n";
          continue;
        }
        std::size_t at = 0;
        std::size_t length = Utf8Length(line.text);
        for (const ReportLine::Span& s : line.highlights) {
          out += Utf8Slice(line.text, at, s.start - at);
          out += "\x1b[1m" + Utf8Slice(line.text, s.start, s.length) + "\x1b[0m";
          at = s.start + s.length;
        }
        out += Utf8Slice(line.text, at, length - at) + "\n";
      }
    }
  }
  return out;
}

namespace {

// The week and day of the year are digits in the report; JSON has them as numbers.
int NumberOf(const std::string& digits) {
  int n = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return n;
}

nlohmann::ordered_json LineJson(int page, const ReportLine& line) {
  nlohmann::ordered_json highlights = nlohmann::ordered_json::array();
  for (const ReportLine::Span& s : line.highlights) highlights.push_back({s.start, s.length});
  return {{"page", page}, {"text", line.text}, {"highlights", std::move(highlights)}};
}

}  // namespace

std::string RenderDayJson(const DayReport& r, int page) {
  nlohmann::ordered_json views = nlohmann::ordered_json::array();
  for (const ReportView& v : r.views) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (int p = 1; p <= v.pages; ++p) {
      if (page != 0 && p != page) continue;
      for (const ReportLine& line : v.page_lines[static_cast<std::size_t>(p - 1)])
        lines.push_back(LineJson(p, line));
    }
    views.push_back(
        {{"mode", v.mode}, {"title", v.title}, {"pages", v.pages}, {"lines", std::move(lines)}});
  }
  nlohmann::ordered_json o;
  o["date"] = r.date;
  o["weekday"] = r.weekday;
  o["date_text"] = r.date_text;
  o["feast"] = r.feast;
  o["legal_holiday"] = r.legal_holiday;
  o["sunday"] = r.sunday;
  o["moon_phase"] = r.moon_phase;
  o["moon_phase_name"] = r.moon_phase_name;
  o["zodiac"] = r.zodiac;
  o["zodiac_name"] = r.zodiac_name;
  o["week_of_year"] = NumberOf(r.week_of_year);
  o["day_of_year"] = NumberOf(r.day_of_year);
  o["saying"] = r.saying;
  o["saying_author"] = r.saying_author;
  o["views"] = std::move(views);
  return JsonText(o) + "\n";
}

}  // namespace browser
