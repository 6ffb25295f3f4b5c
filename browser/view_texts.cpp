#include "browser/view_texts.h"

#include "core/names.h"
#include "core/person_clause.h"

namespace browser {
namespace {

using core::Text;

Text Highlighted(std::string_view text, LineColours c) {
  return Text(1, c.highlight) + Text(text) + Text(1, c.text);
}

Text YearPrefix(const core::PackedDate& date) {
  Text year = std::to_string(core::YearOf(date));
  while (year.size() < 4) year.insert(year.begin(), ' ');
  return year + ": ";
}

// Visible characters of a text (colour bytes do not count).
std::size_t VisibleLength(std::string_view text) {
  return StripColourBytes(text).size();
}

bool StoreAll(LineList& list, const std::vector<Text>& lines) {
  for (const Text& l : lines)
    if (!list.Store(l)) return false;
  return !list.Full();
}

}  // namespace

Text PersonText(const PersonEntry& p, PersonList kind, LineColours colours) {
  const bool births = kind == PersonList::kBirths;
  Text t = YearPrefix(births ? p.birth : p.death);
  t += Highlighted(core::NaturalName(p.name), colours);
  if (p.place_set && !p.place.empty()) t += " (" + p.place + ")";
  if (!p.occupations.empty() && !p.occupations[0].empty())
    t += core::OccupationClause(p.nationality1, p.nationality2, p.occupations);
  if (!p.description.empty()) t += ", " + p.description;
  Text other = core::ShortDateText(births ? p.death : p.birth);
  if (!other.empty()) t += (births ? ", (\xE8 " : ", (* ") + other + ")";
  core::CutText(t);
  return t;
}

namespace {

// The break position (1-based count of characters kept) for a visible text of
// more than 65 characters; positions are of the visible characters.
std::size_t BreakPosition(std::string_view s) {
  std::size_t space = 0, quote = 0, open = 0, close = 0, comma = 0;
  for (std::size_t i = 1; i <= 65 && i <= s.size(); ++i) {
    char c = s[i - 1];
    bool letter_follows = i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]));
    if (c == ' ') space = i;
    if (c == '"' && !letter_follows) quote = i;
    if (c == '(') open = i;
    if (c == ')') close = i;
    if (c == ',') comma = i;
  }
  if (close != 0 && close < s.size() && s[close] == ',') close = close == 65 ? 0 : close + 1;
  std::size_t b = 0;
  if (open != 0 && close < open)
    b = open - 1;
  else if (close >= 53)
    b = close;
  else if (quote >= 53)
    b = quote - 1;
  else if (comma >= 57)
    b = comma;
  if (b == 0 || b > 65) b = s.size() > 65 && s[65] == ' ' ? 65 : (space > 0 ? space - 1 : 65);
  return b;
}

}  // namespace

std::vector<Text> WrapPersonText(std::string_view text) {
  // Wrapping works on the visible characters; the colour bytes are put back in
  // front of the character they preceded.
  std::vector<Text> lines;
  Text rest(text);
  for (int n = 0; n < 3 && VisibleLength(rest) > 65; ++n) {
    Text visible = StripColourBytes(rest);
    std::size_t b = BreakPosition(visible);
    // Map b visible characters to a byte position in rest.
    std::size_t bytes = 0, seen = 0;
    while (bytes < rest.size() && seen < b) {
      if (static_cast<unsigned char>(rest[bytes]) > 15) ++seen;
      ++bytes;
    }
    // Keep a colour byte that closes a highlight with the first line.
    while (bytes < rest.size() && static_cast<unsigned char>(rest[bytes]) <= 15) ++bytes;
    lines.push_back(rest.substr(0, bytes));
    Text tail = rest.substr(bytes);
    std::size_t skip = 0;
    while (skip < tail.size() && tail[skip] == ' ') ++skip;
    rest = Text(6, ' ') + tail.substr(skip);
  }
  lines.push_back(rest);
  return lines;
}

bool AddPerson(LineList& list, const PersonEntry& person, PersonList kind, LineColours colours) {
  std::vector<Text> lines = WrapPersonText(PersonText(person, kind, colours));
  list.KeepTogether(static_cast<int>(lines.size()));
  return StoreAll(list, lines);
}

namespace {

// The text in lines of 59 characters: characters 60i+1 ... 60i+59 for i = 0..3
// while 60i is less than the length.
std::vector<Text> EventChunks(const Text& text) {
  std::vector<Text> chunks;
  for (std::size_t i = 0; i < 4 && 60 * i < text.size(); ++i)
    chunks.push_back(text.substr(60 * i, 59));
  if (chunks.empty()) chunks.push_back("");
  return chunks;
}

}  // namespace

bool AddEvent(LineList& list, const EventEntry& event, int shown_year, LineColours colours) {
  const int year = core::YearOf(event.date);
  const bool anniversary = year < shown_year && IsAnniversary(shown_year - year);
  const Text prefix = YearPrefix(event.date);
  list.KeepTogether((anniversary ? 1 : 0) + static_cast<int>(event.text.size() / 60));
  std::vector<Text> chunks = EventChunks(event.text);
  std::vector<Text> lines;
  if (anniversary) {
    lines.push_back(
        Highlighted(prefix + "Vor " + std::to_string(shown_year - year) + " Jahren", colours));
    for (const Text& c : chunks) lines.push_back(Highlighted(Text(6, ' ') + c, colours));
  } else {
    lines.push_back(prefix + chunks[0]);
    for (std::size_t i = 1; i < chunks.size(); ++i) lines.push_back(Text(6, ' ') + chunks[i]);
  }
  return StoreAll(list, lines);
}

bool AddPatron(LineList& list, const PatronEntry& p, LineColours colours) {
  std::vector<Text> lines = {Highlighted(p.name, colours)};
  if (p.description.size() >= 64) {
    std::size_t cut = p.description.rfind(' ', 62);
    if (cut == Text::npos) cut = 62;
    lines.push_back("  " + p.description.substr(0, cut + 1));
    lines.push_back("  " + p.description.substr(cut + 1));
  } else {
    lines.push_back("  " + p.description);
  }
  if (!p.birth.empty()) lines.push_back("  * " + p.birth);
  if (!p.death.empty()) lines.push_back("  \xE8 " + p.death);
  if (!p.lifetime.empty()) lines.push_back("  gelebt " + p.lifetime);
  return StoreAll(list, lines);
}

bool AddFeast(LineList& list, const FeastEntry& f, LineColours colours) {
  std::vector<Text> lines;
  if (!f.title.empty())
    lines.push_back(Text(1, colours.highlight) + f.title + ":" + Text(1, colours.text));
  if (!f.description.empty()) lines.push_back("    " + f.description);
  return StoreAll(list, lines);
}

bool AddPersonal(LineList& list, const PersonalEntry& e, int shown_year, LineColours colours) {
  const int year = core::YearOf(e.date);
  Text prefix = YearPrefix(e.date);
  std::vector<Text> lines;
  if (year < shown_year && IsAnniversary(shown_year - year)) {
    lines.push_back(
        Highlighted(prefix + "Vor " + std::to_string(shown_year - year) + " Jahren", colours));
    prefix = Text(6, ' ');
  }
  if (!e.name.empty()) {
    lines.push_back(prefix + Highlighted(e.name, colours));
    prefix = Text(6, ' ');
  }
  for (const Text& l : e.lines) {
    if (l.empty()) continue;
    lines.push_back(prefix + l);
    prefix = Text(6, ' ');
  }
  return StoreAll(list, lines);
}

SayingLayout LayOutSaying(std::string_view text) {
  SayingLayout out;
  Text rest(text);
  if (std::size_t at = rest.find('@'); at != Text::npos) {
    out.author = rest.substr(at + 1);
    out.has_author = true;
    rest.resize(at);
  }
  while (rest.size() > 18 && out.lines.size() < 12) {
    // Break position: the last space at or before position 19 (1-based).
    std::size_t b = rest.rfind(' ', 18);
    b = b == Text::npos ? 19 : b + 1;
    for (char sign : {',', '.', ':'}) {
      std::size_t p = rest.find(sign);
      if (p != Text::npos && p + 1 < b) b = p + 2;
    }
    // The line is the text before the break position; the character there is dropped.
    out.lines.push_back(rest.substr(0, b - 1));
    rest = b <= rest.size() ? rest.substr(b) : Text();
  }
  if (out.lines.size() < 12 && !rest.empty()) out.lines.push_back(rest);
  const int count = static_cast<int>(out.lines.size());
  out.first_line_y = (173 - 20 * (out.has_author ? 1 : 0) - 10 * count) / 2 + 6;
  return out;
}

std::vector<Text> BreakFeastName(std::string_view name) {
  if (name.size() <= 18) return {Text(name)};
  std::size_t cut = Text(name).rfind(' ', 17);
  if (cut == Text::npos) return {Text(name.substr(0, 18)), Text(name.substr(18))};
  return {Text(name.substr(0, cut)), Text(name.substr(cut + 1))};
}

}  // namespace browser
