#include "tools/helpc/help_markup.h"

#include <charconv>
#include <sstream>

#include "base/bytes.h"
#include "base/cp437.h"
#include "help/browser_help.h"
#include "help/help_lines.h"

namespace tools {
namespace {

std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(content);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool ToCp437(const std::string& utf8, std::string& out, std::string& error) {
  std::size_t unmapped = 0;
  out = base::Utf8ToCp437(utf8, &unmapped);
  if (unmapped != 0) {
    error = "Zeichen ohne Platz in Codepage 437";
    return false;
  }
  return true;
}

bool ParseNumber(std::string_view digits, int& value) {
  if (digits.empty()) return false;
  const auto [end, code] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return code == std::errc() && end == digits.data() + digits.size();
}

std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

bool ConvertHelpLine(const std::string& utf8_line, std::string& text, std::string& error) {
  text.clear();
  std::string plain;  // UTF-8 text waiting to be converted
  auto flush = [&]() -> bool {
    std::string bytes;
    if (!ToCp437(plain, bytes, error)) return false;
    for (const char c : bytes) {
      // Bytes that would act as marks cannot be plain text.
      if (static_cast<unsigned char>(c) < 0x20) {
        error = "Steuerzeichen im Text";
        return false;
      }
    }
    text += bytes;
    plain.clear();
    return true;
  };
  bool in_passage = false;
  char passage_end = 0;
  std::string target;  // the hidden target of the open reference
  for (std::size_t i = 0; i < utf8_line.size(); ++i) {
    const char c = utf8_line[i];
    if (c == '\\' && i + 1 < utf8_line.size() &&
        (utf8_line[i + 1] == '{' || utf8_line[i + 1] == '}' || utf8_line[i + 1] == '\\')) {
      plain.push_back(utf8_line[++i]);
      continue;
    }
    if (c == '\t') {
      if (!flush()) return false;
      text.push_back(help::mark::kTab);
      continue;
    }
    if (c == '}') {
      if (!in_passage) {
        error = "\"}\" ohne \"{\"";
        return false;
      }
      if (!flush()) return false;
      if (passage_end == help::mark::kReference) {
        text += target;
      }
      text.push_back(passage_end);
      in_passage = false;
      continue;
    }
    if (c != '{') {
      plain.push_back(c);
      continue;
    }
    const std::size_t close = utf8_line.find('}', i);
    if (close == std::string::npos) {
      error = "\"{\" ohne \"}\"";
      return false;
    }
    const std::string_view inner = std::string_view(utf8_line).substr(i + 1, close - i - 1);
    if (!flush()) return false;
    if (inner == "tab") {
      text.push_back(help::mark::kTab);
      i = close;
      continue;
    }
    if (!inner.empty() && inner[0] == '#') {
      int code = 0;
      if (!ParseNumber(inner.substr(1), code) || code < 1 || code > 255) {
        error = "{#N} braucht eine Zahl 1..255";
        return false;
      }
      char digits[4];
      std::snprintf(digits, sizeof digits, "%03d", code);
      text.push_back(help::mark::kCharCode);
      text += digits;  // always three digits, so a following digit stays text
      i = close;
      continue;
    }
    if (in_passage) {
      error = "Passagen lassen sich nicht schachteln";
      return false;
    }
    const std::size_t colon = inner.find(':');
    if (colon == std::string_view::npos) {
      error = "unbekannte Auszeichnung {" + std::string(inner) + "}";
      return false;
    }
    const std::string_view kind = inner.substr(0, colon);
    if (kind == "1" || kind == "2" || kind == "3") {
      passage_end = static_cast<char>(kind[0] - '0');
    } else if (!kind.empty() && kind[0] == '>') {
      int topic = 0;
      if (!ParseNumber(kind.substr(1), topic) || topic < 0 || topic > 0xFFFE) {
        error = "Verweis braucht eine Themennummer";
        return false;
      }
      if (text.find(help::mark::kTarget) != std::string::npos) {
        error = "nur ein Verweis je Zeile";
        return false;
      }
      passage_end = help::mark::kReference;
      target = {help::mark::kTarget};
      base::PutU16(target, static_cast<std::uint32_t>(topic));
    } else {
      error = "unbekannte Auszeichnung {" + std::string(kind) + ":";
      return false;
    }
    text.push_back(passage_end);
    in_passage = true;
    i += colon + 1;  // the passage's text follows the colon
  }
  if (in_passage) {
    error = "\"{\" ohne \"}\"";
    return false;
  }
  return flush();
}

bool ParseHelpSources(const std::vector<HelpSourceFile>& files, help::HelpBook& book,
                      std::string& error) {
  book = {};
  help::HelpTopicEntry* topic = nullptr;
  std::vector<std::size_t> topic_lines;  // source line of each line of the topic
  const HelpSourceFile* current_file = nullptr;
  // Ends the topic: drops its trailing empty lines, refuses lines that would be cut.
  auto close_topic = [&]() -> bool {
    if (topic == nullptr) return true;
    const help::HelpLines built = help::BuildHelpLines(topic->text, SIZE_MAX);
    for (std::size_t i = 0; i < built.lines.size() && i < topic_lines.size(); ++i) {
      if (built.lines[i].cut) {
        error = current_file->name + ":" + std::to_string(topic_lines[i]) +
                ": Zeile länger als 76 Zeichen, oder ein Tabulator schneidet Text ab";
        return false;
      }
    }
    topic_lines.clear();
    while (
        topic->text.size() >= 1 && topic->text.back() == help::mark::kLineEnd &&
        (topic->text.size() == 1 || topic->text[topic->text.size() - 2] == help::mark::kLineEnd)) {
      topic->text.pop_back();
    }
    return true;
  };
  for (const HelpSourceFile& file : files) {
    current_file = &file;
    const std::vector<std::string> lines = SplitLines(file.content);
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const std::string& line = lines[n];
      auto fail = [&](const std::string& reason) {
        error = file.name + ":" + std::to_string(n + 1) + ": " + reason;
        return false;
      };
      if (line.rfind("@#", 0) == 0) continue;
      if (line.rfind("@topic", 0) == 0) {
        std::istringstream words(line.substr(6));
        int number = 0;
        if (!(words >> number)) return fail("@topic braucht eine Nummer");
        std::string rest;
        std::getline(words, rest);
        std::string title;
        if (!ToCp437(Trim(rest), title, error)) return fail(error);
        if (title.empty()) return fail("Thema ohne Titel");
        if (!close_topic()) return false;
        book.topics.push_back({number, title, {}});
        topic = &book.topics.back();
        continue;
      }
      if (line.rfind("@index", 0) == 0) {
        std::istringstream words(line.substr(6));
        std::string word;
        while (words >> word) {
          int number = 0;
          if (!ParseNumber(word, number)) return fail("@index: \"" + word + "\" ist keine Zahl");
          book.index.push_back(number);
        }
        continue;
      }
      std::string source_line = line;
      if (source_line.rfind("@@", 0) == 0) {
        source_line.erase(0, 1);
      } else if (!source_line.empty() && source_line[0] == '@') {
        return fail("unbekannte Anweisung " + source_line);
      }
      if (topic == nullptr) {
        if (Trim(source_line).empty()) continue;
        return fail("Text vor dem ersten @topic");
      }
      std::string text;
      if (!ConvertHelpLine(source_line, text, error)) return fail(error);
      topic->text += text;
      topic->text.push_back(help::mark::kLineEnd);
      topic_lines.push_back(n + 1);
    }
    if (!close_topic()) return false;
    topic = nullptr;
  }
  std::string write_error;
  help::WriteHelpFile(book, write_error);
  if (!write_error.empty()) {
    error = write_error;
    return false;
  }
  return true;
}

bool ParseBrowserHelpSource(const HelpSourceFile& file, std::vector<core::Text>& lines,
                            std::string& error) {
  lines.clear();
  const std::vector<std::string> source = SplitLines(file.content);
  std::size_t page_start = 0;
  for (std::size_t n = 0; n < source.size(); ++n) {
    auto fail = [&](const std::string& reason) {
      error = file.name + ":" + std::to_string(n + 1) + ": " + reason;
      return false;
    };
    const std::string& line = source[n];
    if (line.rfind("@#", 0) == 0) continue;
    if (line == "@page") {
      if (lines.size() - page_start > help::kBrowserHelpPageLines) {
        return fail("Seite hat mehr als 25 Zeilen");
      }
      while (lines.size() - page_start < help::kBrowserHelpPageLines) lines.emplace_back();
      page_start = lines.size();
      continue;
    }
    core::Text text;
    if (!ToCp437(line, text, error)) return fail(error);
    core::Text shown = text;
    help::ReplaceArrowMarkers(shown);
    if (shown.size() > help::kBrowserHelpLineColumns) return fail("Zeile länger als 73 Zeichen");
    lines.push_back(text);
  }
  if (lines.size() - page_start > help::kBrowserHelpPageLines) {
    error = file.name + ": letzte Seite hat mehr als 25 Zeilen";
    return false;
  }
  std::string write_error;
  help::WriteBrowserHelp(lines, write_error);
  if (!write_error.empty()) {
    error = file.name + ": " + write_error;
    return false;
  }
  return true;
}

}  // namespace tools
