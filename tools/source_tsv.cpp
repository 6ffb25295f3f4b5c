#include "tools/source_tsv.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/cp437.h"

namespace tools {
namespace {

std::string Trim(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\r')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\r')) --end;
  return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(Trim(line.substr(start)));
      return fields;
    }
    fields.push_back(Trim(line.substr(start, tab - start)));
    start = tab + 1;
  }
}

std::string Join(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "\t" : "") + fields[i];
  return out;
}

}  // namespace

std::string SourceError::Text() const {
  return file + ":" + std::to_string(line) + ": " + message;
}

std::vector<std::string> SourceFilesOf(const std::string& folder, const std::string& kind) {
  std::vector<std::string> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.size() >= kind.size() + 4 && name.compare(0, kind.size(), kind) == 0 &&
        name.compare(name.size() - 4, 4, ".tsv") == 0 && it->is_regular_file(error))
      files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void ParseTsv(const std::string& file, const std::string& text,
              const std::vector<std::string>& header, std::vector<SourceRow>* rows,
              std::vector<SourceError>* errors) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool header_seen = false;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (line.empty() || line[0] == '#') continue;
    if (Trim(line).empty()) continue;
    std::vector<std::string> fields = Split(line);
    if (!header_seen) {
      header_seen = true;
      if (fields != header) {
        errors->push_back({file, number, "header must be: " + Join(header)});
        return;
      }
      continue;
    }
    if (fields.size() != header.size()) {
      errors->push_back({file, number,
                         "expected " + std::to_string(header.size()) + " fields, found " +
                             std::to_string(fields.size())});
      continue;
    }
    SourceRow row{file, number, {}};
    bool good = true;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::size_t unmapped = 0;
      row.fields.push_back(core::Utf8ToCp437(fields[i], &unmapped));
      if (unmapped != 0) {
        errors->push_back({file, number,
                           header[i] + ": " + std::to_string(unmapped) +
                               " character(s) outside code page 437 or bad UTF-8"});
        good = false;
        break;
      }
    }
    if (good) rows->push_back(std::move(row));
  }
  if (!header_seen) errors->push_back({file, number, "no header line"});
}

void ReadTsvKind(const std::string& folder, const std::string& kind,
                 const std::vector<std::string>& header, std::vector<SourceRow>* rows,
                 std::vector<SourceError>* errors) {
  for (const std::string& file : SourceFilesOf(folder, kind)) {
    std::string text;
    if (!ReadTextFile(file, &text)) {
      errors->push_back({file, 0, "cannot be read"});
      continue;
    }
    ParseTsv(file, text, header, rows, errors);
  }
}

bool WriteTsv(const std::string& path, const std::vector<std::string>& header,
              const std::vector<std::vector<std::string>>& rows, const std::string& comment) {
  std::string out;
  if (!comment.empty()) out += "# " + comment + "\n";
  out += Join(header) + "\n";
  for (const std::vector<std::string>& row : rows) {
    std::vector<std::string> fields;
    for (std::string field : row) {
      for (char& c : field)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
      fields.push_back(core::Cp437ToUtf8(field));
    }
    out += Join(fields) + "\n";
  }
  return WriteTextFile(path, out);
}

std::string Quoted(const std::string& cp437) { return "\"" + core::Cp437ToUtf8(cp437) + "\""; }

bool ReadTextFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  return !in.bad();
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return !out.fail();
}

}  // namespace tools
