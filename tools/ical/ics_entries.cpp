#include "tools/ical/ics_entries.h"

#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/cp437.h"

namespace tools {
namespace {

using core::Text;

// Checks the content-line structure that the library is lenient about and
// finds where each VEVENT starts: unfolded lines must be NAME[;params]:value,
// BEGIN and END must pair up, and the file must be one VCALENDAR.
bool CheckStructure(std::string_view content, std::string* error,
                    std::vector<int>* event_lines) {
  std::vector<std::string> open;
  int line_number = 0, logical_start = 0;
  std::string logical;
  bool saw_calendar = false;
  auto check_logical = [&]() -> bool {
    if (logical.empty()) return true;
    std::size_t colon = logical.find(':');
    std::size_t name_end = logical.find_first_of(";:");
    if (colon == std::string::npos || name_end == 0) {
      *error = "Zeile " + std::to_string(logical_start) + ": keine Inhaltszeile (NAME:Wert)";
      return false;
    }
    for (std::size_t i = 0; i < name_end; ++i) {
      char c = logical[i];
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) {
        *error = "Zeile " + std::to_string(logical_start) + ": fehlerhafter Eigenschaftsname";
        return false;
      }
    }
    std::string name = logical.substr(0, name_end);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string value = logical.substr(colon + 1);
    for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == "BEGIN") {
      if (open.empty() && value != "VCALENDAR") {
        *error = "Zeile " + std::to_string(logical_start) + ": die Datei muss mit BEGIN:VCALENDAR beginnen";
        return false;
      }
      if (open.empty() && saw_calendar) {
        *error = "Zeile " + std::to_string(logical_start) + ": ein zweiter Kalender";
        return false;
      }
      saw_calendar = true;
      if (value == "VEVENT") event_lines->push_back(logical_start);
      open.push_back(value);
    } else if (name == "END") {
      if (open.empty() || open.back() != value) {
        *error = "Zeile " + std::to_string(logical_start) + ": END:" + value + " schließt nicht " +
                 (open.empty() ? std::string("etwas Offenes") : "BEGIN:" + open.back());
        return false;
      }
      open.pop_back();
    } else if (open.empty()) {
      *error = "Zeile " + std::to_string(logical_start) + ": Inhalt außerhalb des Kalenders";
      return false;
    }
    return true;
  };
  std::size_t pos = 0;
  while (pos <= content.size()) {
    std::size_t end = content.find('\n', pos);
    if (end == std::string_view::npos) end = content.size();
    std::string line(content.substr(pos, end - pos));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++line_number;
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      if (logical.empty()) {
        *error = "Zeile " + std::to_string(line_number) + ": eine Fortsetzung ohne Zeile davor";
        return false;
      }
      logical += line.substr(1);
    } else {
      if (!check_logical()) return false;
      logical = line;
      logical_start = line_number;
    }
    if (end == content.size()) break;
    pos = end + 1;
  }
  if (!check_logical()) return false;
  if (!saw_calendar) {
    *error = "Zeile 1: kein BEGIN:VCALENDAR";
    return false;
  }
  if (!open.empty()) {
    *error = "Zeile " + std::to_string(line_number) + ": BEGIN:" + open.back() + " wird nie geschlossen";
    return false;
  }
  return true;
}

Text ToCp437(const char* utf8) { return utf8 ? core::Utf8ToCp437(utf8) : Text(); }

struct ComponentDeleter {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

}  // namespace

std::vector<Text> WrapAtBlanks(std::string_view text, std::size_t width) {
  std::vector<Text> lines;
  Text rest(text);
  while (rest.size() > width) {
    std::size_t cut = rest.rfind(' ', width);
    if (cut == Text::npos || cut == 0) {
      lines.push_back(rest.substr(0, width));
      rest = rest.substr(width);
    } else {
      lines.push_back(rest.substr(0, cut));
      rest = rest.substr(cut + 1);
    }
  }
  lines.push_back(rest);
  return lines;
}

IcsReadResult ReadIcs(std::string_view content) {
  IcsReadResult result;
  std::vector<int> event_lines;
  if (!CheckStructure(content, &result.error, &event_lines)) return result;
  std::string text(content);
  std::unique_ptr<icalcomponent, ComponentDeleter> calendar(icalparser_parse_string(text.c_str()));
  if (!calendar) {
    result.error = "Zeile 1: keine iCalendar-Datei";
    return result;
  }
  std::size_t index = 0;
  for (icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
       event; event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT),
                  ++index) {
    const int line = index < event_lines.size() ? event_lines[index] : 0;
    const std::string where = "Zeile " + std::to_string(line) + ": ";
    icaltimetype start = icalcomponent_get_dtstart(event);
    if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start)) {
      result.notes.push_back(where + "Ereignis ohne Anfangsdatum ausgelassen");
      continue;
    }
    IcsEntry entry;
    entry.date = core::PackedDate::Of(start.year, start.month, start.day);
    if (!core::IsValidDate(entry.date, false)) {
      result.notes.push_back(where + "Ereignis vor 1583 oder mit ungültigem Datum ausgelassen");
      continue;
    }
    Text name = ToCp437(icalcomponent_get_summary(event));
    if (name.size() > 30) {
      result.notes.push_back(where + "Name auf 30 Zeichen gekürzt");
      name.resize(30);
    }
    entry.name = name;
    Text description = ToCp437(icalcomponent_get_description(event));
    std::vector<Text> lines;
    std::size_t from = 0;
    while (from <= description.size()) {
      std::size_t nl = description.find('\n', from);
      if (nl == Text::npos) nl = description.size();
      Text part = description.substr(from, nl - from);
      if (!part.empty() && part.back() == '\r') part.pop_back();
      for (const Text& wrapped : WrapAtBlanks(part, 59)) lines.push_back(wrapped);
      from = nl + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.size() > 3) result.notes.push_back(where + "Beschreibung auf drei Zeilen gekürzt");
    for (std::size_t i = 0; i < 3 && i < lines.size(); ++i) entry.lines[i] = lines[i];
    result.entries.push_back(entry);
  }
  result.ok = true;
  return result;
}

std::string WriteIcs(const std::vector<IcsEntry>& entries) {
  std::unique_ptr<icalcomponent, ComponentDeleter> calendar(icalcomponent_vanew(
      ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
      icalproperty_new_prodid("-//Kalvora//Persoenliche Daten//DE"), nullptr));
  const icaltimetype stamp = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
  for (const IcsEntry& e : entries) {
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    std::string uid = "kalvora-" + std::to_string(e.entry_number) + "-" +
                      std::to_string(core::YearOf(e.date)) + std::to_string(e.date.month) +
                      std::to_string(e.date.day) + "@kalvora.invalid";
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icaltimetype date = icaltime_null_date();
    date.year = core::YearOf(e.date);
    date.month = e.date.month;
    date.day = e.date.day;
    icalproperty* start = icalproperty_new_dtstart(date);
    icalcomponent_add_property(event, start);
    icalrecurrencetype rule;
    icalrecurrencetype_clear(&rule);
    rule.freq = ICAL_YEARLY_RECURRENCE;
    icalcomponent_add_property(event, icalproperty_new_rrule(rule));
    icalcomponent_add_property(event, icalproperty_new_summary(core::Cp437ToUtf8(e.name).c_str()));
    std::string description;
    int last = 2;
    while (last >= 0 && e.lines[static_cast<std::size_t>(last)].empty()) --last;
    for (int i = 0; i <= last; ++i)
      description += (i ? "\n" : "") + core::Cp437ToUtf8(e.lines[static_cast<std::size_t>(i)]);
    if (!description.empty())
      icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
    icalcomponent_add_component(calendar.get(), event);
  }
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  std::string out = text ? text : "";
  free(text);
  return out;
}

}  // namespace tools
