/*
 * Turns the tab-separated rows of a chronicle source folder into typed records and writes such
 * records back as rows. Reading takes one kind after another through a shared row buffer: fields
 * are addressed by position in the kind's column list, and dates, days, categories and styles are
 * checked while free text is taken as it is. A row that fails a check adds an error and is left
 * out, but reading goes on, so one run can report errors from several rows. Success is judged by
 * whether the caller's error list grew. Writing uses the same column lists and the inverse text
 * forms, so the two directions must be changed together.
 */
#include "tools/chronicle_source.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace tools {
namespace {

// Takes plain digits only and leaves *value alone when it refuses. The callers allow at most four
// digits, so the number fits an int and the result of from_chars needs no check.
bool ParseNumber(std::string_view text, std::size_t digits_min, std::size_t digits_max,
                 int* value) {
  if (text.size() < digits_min || text.size() > digits_max) return false;
  // from_chars alone would take a leading minus and stop quietly at the first other character,
  // reading "1a" as 1.
  for (char c : text)
    if (c < '0' || c > '9') return false;
  std::from_chars(text.data(), text.data() + text.size(), *value);
  return true;
}

// February has 29 days here because no year is known. The month indexes the table directly, so
// callers must have checked that it is 1-12.
int MaxDay(int month) {
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1];
}

// Empty text gives an empty list, but an empty part between or after separators is kept: "a; b;"
// gives "a", "b" and "". Only spaces around a part are trimmed, not those inside it.
std::vector<core::Text> SplitList(const std::string& text, char separator) {
  std::vector<core::Text> parts;
  if (text.empty()) return parts;
  std::string_view rest(text);
  while (true) {
    const std::size_t end = rest.find(separator);
    // Without a further separator end is npos, and substr then takes everything that is left.
    std::string_view part = rest.substr(0, end);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    parts.emplace_back(part);
    if (end == std::string_view::npos) return parts;
    // After a trailing separator rest is now empty; the next round adds that empty part and
    // returns.
    rest.remove_prefix(end + 1);
  }
}

std::string JoinList(const std::vector<core::Text>& parts, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
  return out;
}

// Copies the pointer to the file name, not the name. The string must outlive the rows, which are
// freed between kinds while the records keep their origin.
Origin OriginOf(const SourceRow& row) {
  return {row.file, row.line};
}

void Fail(const SourceRow& row, const std::string& message, std::vector<SourceError>* errors) {
  errors->push_back({*row.file, row.line, message});
}

bool DayField(const SourceRow& row, const std::string& column, const std::string& text, int* month,
              int* day, std::vector<SourceError>* errors) {
  if (ParseDayOfYear(text, month, day)) return true;
  Fail(row, column + ": " + Quoted(text) + " ist kein Tag MM-TT", errors);
  return false;
}

// Empty text passes as the empty date, so a kind that needs a date must check for that itself, as
// the events do.
bool DateField(const SourceRow& row, const std::string& column, const std::string& text,
               core::PackedDate* date, std::vector<SourceError>* errors) {
  if (ParseSourceDate(text, date)) return true;
  Fail(row, column + ": " + Quoted(text) + " ist kein Datum JJJJ, JJJJ-MM oder JJJJ-MM-TT", errors);
  return false;
}

}  // namespace

// The order is a contract: PersonFromRow reads the fields by index, and WriteChronicleSource lists
// its cells in the same order. The other column lists are bound to their readers and writers in
// the same way.
const std::vector<std::string>& PersonColumns() {
  static const std::vector<std::string> kColumns = {"name",        "born",       "born_place",
                                                    "died",        "died_place", "nationality",
                                                    "occupations", "description"};
  return kColumns;
}
const std::vector<std::string>& OccupationColumns() {
  static const std::vector<std::string> kColumns = {"occupation", "categories"};
  return kColumns;
}
const std::vector<std::string>& EventColumns() {
  static const std::vector<std::string> kColumns = {"date", "text"};
  return kColumns;
}
const std::vector<std::string>& PatronColumns() {
  static const std::vector<std::string> kColumns = {"day",   "name",  "description",
                                                    "birth", "death", "lifetime"};
  return kColumns;
}
const std::vector<std::string>& FeastColumns() {
  static const std::vector<std::string> kColumns = {"day", "title", "description"};
  return kColumns;
}
const std::vector<std::string>& SayingColumns() {
  static const std::vector<std::string> kColumns = {"style", "day", "text", "author"};
  return kColumns;
}

// The date is emptied first, so a refused text leaves it empty and not half filled. Parts not
// given stay 0: "1848-03" gives year 1848, month 3, day 0.
bool ParseSourceDate(const std::string& text, core::PackedDate* date) {
  *date = core::kEmptyDate;
  if (text.empty()) return true;
  int year = 0, month = 0, day = 0;
  std::string_view view(text);
  std::size_t dash = view.find('-');
  // The year may have one to four digits, so "44" is year 44; month and day need exactly two, so
  // "1848-3" is refused, as is "1848-" with nothing after the dash.
  if (!ParseNumber(view.substr(0, dash), 1, 4, &year) || year < 1 || year > 9999) return false;
  if (dash != std::string_view::npos) {
    std::string_view rest = view.substr(dash + 1);
    std::size_t dash2 = rest.find('-');
    if (!ParseNumber(rest.substr(0, dash2), 2, 2, &month) || month < 1 || month > 12) return false;
    if (dash2 != std::string_view::npos) {
      if (!ParseNumber(rest.substr(dash2 + 1), 2, 2, &day) || day < 1 || day > MaxDay(month))
        return false;
      // MaxDay lets 29 February through for any year. The leap year test applies only from 1583,
      // the first full year of the Gregorian calendar: 1901-02-29 is refused, 1501-02-29 is
      // accepted.
      if (month == 2 && day == 29 && !core::IsLeapYear(year) && year >= 1583) return false;
    }
  }
  *date = core::PackedDate::Of(year, month, day);
  return true;
}

// Writes only as much as is known, testing the month before the day, so a day without a month
// would be dropped. The year is padded to four digits: a source "44" comes back as "0044", which
// parses to the same year.
std::string SourceDateText(const core::PackedDate& date) {
  if (date.empty()) return "";
  char buffer[16];
  int year = core::YearOf(date);
  if (date.month == 0) {
    std::snprintf(buffer, sizeof buffer, "%04d", year);
  } else if (date.day == 0) {
    std::snprintf(buffer, sizeof buffer, "%04d-%02d", year, date.month);
  } else {
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, date.month, date.day);
  }
  return buffer;
}

// Both numbers may already be stored when the result is false: "13-01" leaves month 13 and day 1.
// Callers must not use them then.
bool ParseDayOfYear(const std::string& text, int* month, int* day) {
  if (text.size() != 5 || text[2] != '-') return false;
  if (!ParseNumber(std::string_view(text).substr(0, 2), 2, 2, month) ||
      !ParseNumber(std::string_view(text).substr(3, 2), 2, 2, day))
    return false;
  // The month test has to come before MaxDay, which would otherwise read outside its table.
  return *month >= 1 && *month <= 12 && *day >= 1 && *day <= MaxDay(*month);
}

std::string DayOfYearText(int month, int day) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d", month, day);
  return buffer;
}

// Moves the texts out of the row, so after success its fields must not be read again. The person
// is reset first, which lets a caller reuse one object for many rows.
bool PersonFromRow(SourceRow& row, SourcePerson* person, std::vector<SourceError>* errors) {
  auto& f = row.fields;
  *person = SourcePerson{};
  // Both dates are checked before anything is moved, so a refused row keeps its fields. A bad
  // birth date ends the test, and the death date is then not reported.
  if (!DateField(row, "born", f[1], &person->born, errors) ||
      !DateField(row, "died", f[3], &person->died, errors))
    return false;
  person->name = std::move(f[0]);
  person->born_place = std::move(f[2]);
  person->died_place = std::move(f[4]);
  person->nationalities = SplitList(f[5], ';');
  person->occupations = SplitList(f[6], ';');
  person->description = std::move(f[7]);
  person->origin = {row.file, row.line};
  return true;
}

namespace {

// Replaces the whole source but only appends to errors. Good rows are stored even when others
// fail, so the source may be partly filled after an error.
void ReadKinds(const std::string& folder, bool with_persons, ChronicleSource* source,
               std::vector<SourceError>* errors) {
  *source = ChronicleSource{};
  std::vector<SourceRow> rows;

  if (with_persons) {
    ReadTsvKind(folder, "persons", PersonColumns(), &rows, errors);
    source->persons.reserve(rows.size());
    SourcePerson person;
    for (SourceRow& row : rows)
      if (PersonFromRow(row, &person, errors)) source->persons.push_back(std::move(person));
    // Swapping with an empty temporary frees the buffer; clear() would keep its capacity.
    std::vector<SourceRow>().swap(rows);  // give the memory back between kinds
  }
  ReadTsvKind(folder, "occupations", OccupationColumns(), &rows, errors);
  for (SourceRow& row : rows) {
    SourceOccupation occupation;
    occupation.word = row.fields[0];
    occupation.origin = OriginOf(row);
    bool good = true;
    // An empty cell gives no parts and so an occupation without categories. In "3,,5" the empty
    // middle part fails as a number and the row is refused; a repeated number just sets its flag
    // again.
    for (const core::Text& part : SplitList(row.fields[1], ',')) {
      int category = 0;
      if (!ParseNumber(part, 1, 2, &category) || category < 1 || category > 18) {
        Fail(row, "categories: " + Quoted(part) + " ist keine Kategorie 1-18", errors);
        // The break leaves only the inner loop, so this flag is what keeps the half-filled
        // occupation out of the source.
        good = false;
        break;
      }
      // Categories count from 1 in the text and from 0 in the array: 18 sets the last flag, index
      // 17.
      occupation.categories[static_cast<std::size_t>(category - 1)] = true;
    }
    if (good) source->occupations.push_back(std::move(occupation));
  }

  std::vector<SourceRow>().swap(rows);  // give the memory back between kinds
  ReadTsvKind(folder, "events", EventColumns(), &rows, errors);
  source->events.reserve(source->events.size() + rows.size());  // no doubling past the need
  for (SourceRow& row : rows) {
    SourceEvent event;
    event.text = std::move(row.fields[1]);
    event.origin = OriginOf(row);
    if (!DateField(row, "date", row.fields[0], &event.date, errors)) continue;
    if (event.date.empty()) {
      Fail(row, "date: ein Ereignis braucht ein Datum", errors);
      continue;
    }
    source->events.push_back(std::move(event));
  }

  std::vector<SourceRow>().swap(rows);  // give the memory back between kinds
  ReadTsvKind(folder, "patrons", PatronColumns(), &rows, errors);
  for (SourceRow& row : rows) {
    SourcePatron patron;
    const auto& f = row.fields;
    if (!DayField(row, "day", f[0], &patron.month, &patron.day, errors)) continue;
    patron.name = f[1];
    patron.description = f[2];
    patron.birth = f[3];
    patron.death = f[4];
    patron.lifetime = f[5];
    patron.origin = OriginOf(row);
    source->patrons.push_back(std::move(patron));
  }

  std::vector<SourceRow>().swap(rows);  // give the memory back between kinds
  ReadTsvKind(folder, "feasts", FeastColumns(), &rows, errors);
  for (SourceRow& row : rows) {
    SourceFeast feast;
    if (!DayField(row, "day", row.fields[0], &feast.month, &feast.day, errors)) continue;
    feast.title = row.fields[1];
    feast.description = row.fields[2];
    feast.origin = OriginOf(row);
    source->feasts.push_back(std::move(feast));
  }

  std::vector<SourceRow>().swap(rows);  // give the memory back between kinds
  ReadTsvKind(folder, "sayings", SayingColumns(), &rows, errors);
  for (SourceRow& row : rows) {
    SourceSaying saying;
    const auto& f = row.fields;
    // The style words must match exactly, including case. WriteChronicleSource turns 0 and 1 back
    // into the same words.
    if (f[0] == "Heiter") {
      saying.style = 0;
    } else if (f[0] == "Besinnlich") {
      saying.style = 1;
    } else {
      Fail(row, "style: " + Quoted(f[0]) + " ist weder Heiter noch Besinnlich", errors);
      continue;
    }
    if (!DayField(row, "day", f[1], &saying.month, &saying.day, errors)) continue;
    saying.text = f[2];
    saying.author = f[3];
    saying.origin = OriginOf(row);
    source->sayings.push_back(std::move(saying));
  }
}

}  // namespace

bool ReadChronicleSource(const std::string& folder, ChronicleSource* source,
                         std::vector<SourceError>* errors) {
  // The list may already hold errors from earlier calls, so only growth during this call counts as
  // failure.
  const std::size_t errors_before = errors->size();
  ReadKinds(folder, true, source, errors);
  return errors->size() == errors_before;
}

bool ReadChronicleSourceWithoutPersons(const std::string& folder, ChronicleSource* source,
                                       std::vector<SourceError>* errors) {
  const std::size_t errors_before = errors->size();
  ReadKinds(folder, false, source, errors);
  return errors->size() == errors_before;
}

base::Status WriteChronicleSource(platform::DosFileLayer& files, const std::string& folder,
                                  const ChronicleSource& source) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Every kind is written even after a failure; the first failure is reported.
  base::Status status;
  // Once status holds a failure, later results are dropped, so the caller learns of the first file
  // that failed.
  auto keep_first = [&status](base::Status written) {
    if (status.ok()) status = std::move(written);
  };
  std::vector<std::vector<std::string>> rows;

  for (const SourceOccupation& o : source.occupations) {
    std::string categories;
    // Flags 0 and 4 give "1,5", the form ReadKinds splits again.
    for (std::size_t i = 0; i < o.categories.size(); ++i)
      if (o.categories[i]) categories += (categories.empty() ? "" : ",") + std::to_string(i + 1);
    rows.push_back({o.word, categories});
  }
  keep_first(WriteTsv(files, folder + "/occupations.tsv", OccupationColumns(), rows));

  // A kind without records is skipped rather than written empty, so a persons.tsv already in the
  // folder stays as it is. This also holds for a source read without its persons.
  if (!source.persons.empty()) {
    rows.clear();
    for (const SourcePerson& p : source.persons)
      rows.push_back({p.name, SourceDateText(p.born), p.born_place, SourceDateText(p.died),
                      p.died_place, JoinList(p.nationalities, ";"), JoinList(p.occupations, ";"),
                      p.description});
    keep_first(WriteTsv(files, folder + "/persons.tsv", PersonColumns(), rows));
  }
  if (!source.events.empty()) {
    rows.clear();
    for (const SourceEvent& e : source.events) rows.push_back({SourceDateText(e.date), e.text});
    keep_first(WriteTsv(files, folder + "/events.tsv", EventColumns(), rows));
  }
  if (!source.patrons.empty()) {
    rows.clear();
    for (const SourcePatron& p : source.patrons)
      rows.push_back(
          {DayOfYearText(p.month, p.day), p.name, p.description, p.birth, p.death, p.lifetime});
    keep_first(WriteTsv(files, folder + "/patrons.tsv", PatronColumns(), rows));
  }
  if (!source.feasts.empty()) {
    rows.clear();
    for (const SourceFeast& f : source.feasts)
      rows.push_back({DayOfYearText(f.month, f.day), f.title, f.description});
    keep_first(WriteTsv(files, folder + "/feasts.tsv", FeastColumns(), rows));
  }
  if (!source.sayings.empty()) {
    rows.clear();
    for (const SourceSaying& s : source.sayings)
      rows.push_back({s.style == 0 ? "Heiter" : "Besinnlich", DayOfYearText(s.month, s.day), s.text,
                      s.author});
    keep_first(WriteTsv(files, folder + "/sayings.tsv", SayingColumns(), rows));
  }
  return status;
}

}  // namespace tools
