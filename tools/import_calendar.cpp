#include "tools/import_calendar.h"

#include <cctype>
#include <sstream>

namespace tools {
namespace {

bool Digits(const std::string& text, std::size_t from, std::size_t count) {
  if (from + count > text.size()) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

int Number(const std::string& text, std::size_t from, std::size_t count) {
  return std::stoi(text.substr(from, count));
}

std::string Trim(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  std::size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

std::string CollapseBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  return Trim(out);
}

bool ValidUtf8(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    std::size_t extra = 0;
    if (c >= 0x80) {
      if ((c >> 5) == 6)
        extra = 1;
      else if ((c >> 4) == 14)
        extra = 2;
      else if ((c >> 3) == 30)
        extra = 3;
      else
        return false;
      if (i + extra >= bytes.size()) return false;
      for (std::size_t k = 1; k <= extra; ++k)
        if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2) return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::string AsUtf8(const std::string& bytes) {
  if (ValidUtf8(bytes)) return bytes;
  std::string out;
  for (char ch : bytes) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool SplitTrailingYear(std::string* text, int* year) {
  std::string t = Trim(*text);
  if (t.size() >= 6 && t.back() == ')') {  // "(1953)" or "(Place, 1953)" keeps only the year form
    std::size_t open = t.rfind('(');
    if (open != std::string::npos) {
      std::string inside = t.substr(open + 1, t.size() - open - 2);
      if ((inside.size() == 4 || inside.size() == 3) && Digits(inside, 0, inside.size())) {
        *year = std::stoi(inside);
        *text = Trim(t.substr(0, open));
        return true;
      }
    }
    return false;
  }
  std::size_t comma = t.rfind(',');
  if (comma == std::string::npos) return false;
  std::string tail = Trim(t.substr(comma + 1));
  if ((tail.size() != 4 && tail.size() != 3) || !Digits(tail, 0, tail.size())) return false;
  *year = std::stoi(tail);
  *text = Trim(t.substr(0, comma));
  return true;
}

std::vector<DatedLine> ParseCalendarText(const std::string& raw, SkipCounts* skipped) {
  std::vector<DatedLine> lines;
  std::istringstream in(AsUtf8(raw));
  std::string line;
  int number = 0;
  bool in_comment = false;
  bool last_taken = false;  // continuation lines belong to a taken entry
  while (std::getline(in, line)) {
    ++number;
    if (in_comment) {
      std::size_t end = line.find("*/");
      if (end == std::string::npos) continue;
      in_comment = false;
      line = line.substr(end + 2);
      if (Trim(line).empty()) continue;
    }
    std::size_t open = line.find("/*");
    if (open != std::string::npos) {
      std::size_t end = line.find("*/", open + 2);
      if (end == std::string::npos) {
        in_comment = true;
        line = line.substr(0, open);
      } else {
        line = line.substr(0, open) + line.substr(end + 2);
      }
      if (Trim(line).empty()) continue;
    }
    if (line.empty() || line[0] == '#' || line.compare(0, 5, "LANG=") == 0) {
      last_taken = false;
      continue;
    }
    if (line[0] == ' ' || line[0] == '\t') {
      if (last_taken) lines.back().text += " " + CollapseBlanks(line);
      continue;
    }
    last_taken = false;
    std::size_t tab = line.find_first_of("\t ");
    std::string date = line.substr(0, tab);
    std::string text = tab == std::string::npos ? "" : CollapseBlanks(line.substr(tab));
    DatedLine entry;
    entry.line = number;
    if (date.size() == 5 && Digits(date, 0, 2) && date[2] == '/' && Digits(date, 3, 2)) {
      entry.month = Number(date, 0, 2);
      entry.day = Number(date, 3, 2);
    } else if (date.size() == 2 && Digits(date, 0, 2)) {
      entry.month = Number(date, 0, 2);
    } else {
      skipped->Add("bewegliches oder ungewöhnliches Datum");
      continue;
    }
    if (entry.month < 1 || entry.month > 12 || entry.day > 31 || text.empty()) {
      skipped->Add("unmögliches Datum oder leerer Text");
      continue;
    }
    entry.text = text;
    lines.push_back(entry);
    last_taken = true;
  }
  return lines;
}

std::vector<DatedLine> ParseGcalText(const std::string& raw, SkipCounts* skipped) {
  std::vector<DatedLine> lines;
  std::istringstream in(AsUtf8(raw));
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.compare(0, 3, "** ") != 0) continue;
    // "** MM DD 99 99 00 text"
    if (line.size() < 18 || !Digits(line, 3, 2) || !Digits(line, 6, 2)) {
      skipped->Add("ungewöhnliche gcal-Zeile");
      continue;
    }
    DatedLine entry;
    entry.line = number;
    entry.month = Number(line, 3, 2);
    entry.day = Number(line, 6, 2);
    entry.text = CollapseBlanks(line.substr(18));
    if (entry.month < 1 || entry.month > 12 || entry.day < 1 || entry.day > 31 ||
        entry.text.empty()) {
      skipped->Add("unmögliches Datum oder leerer Text");
      continue;
    }
    lines.push_back(entry);
  }
  return lines;
}

}  // namespace tools
