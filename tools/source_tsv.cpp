#include "tools/source_tsv.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "base/cp437.h"
#include "platform/output_file.h"

namespace tools {
namespace {

std::string_view TrimView(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\r')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\r')) --end;
  return text.substr(begin, end - begin);
}

// The trimmed fields of a line as views into it, into *fields (kept from line
// to line, so no line allocates for them).
void SplitViews(std::string_view line, std::vector<std::string_view>* fields) {
  fields->clear();
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields->push_back(TrimView(line.substr(start)));
      return;
    }
    fields->push_back(TrimView(line.substr(start, tab - start)));
    start = tab + 1;
  }
}

bool SameFields(const std::vector<std::string_view>& fields,
                const std::vector<std::string>& header) {
  return std::equal(fields.begin(), fields.end(), header.begin(), header.end());
}

std::string Join(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "\t" : "") + fields[i];
  return out;
}

}  // namespace

const std::string* InternFileName(const std::string& file) {
  static std::mutex mutex;
  static std::deque<std::string> names;  // never moved: the pointers stay good
  std::lock_guard<std::mutex> lock(mutex);
  for (const std::string& name : names)
    if (name == file) return &name;
  names.push_back(file);
  return &names.back();
}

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

namespace {

// Parses the lines of `all`, the first of which has number first_line + 1.
// header_seen tells whether the header came before these lines; returns
// whether one has been seen at their end.
bool ParseLines(const std::string& file, std::string_view all, int first_line, bool header_seen,
                const std::vector<std::string>& header, std::vector<SourceRow>* rows,
                std::vector<SourceError>* errors) {
  const std::string* name = InternFileName(file);
  int number = first_line;
  std::vector<std::string_view> fields;
  while (!all.empty()) {
    std::size_t end = all.find('\n');
    std::string_view line = all.substr(0, end);
    all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    SplitViews(line, &fields);
    if (!header_seen) {
      header_seen = true;
      if (!SameFields(fields, header)) {
        errors->push_back({file, number, "die Kopfzeile muss lauten: " + Join(header)});
        return false;
      }
      continue;
    }
    if (fields.size() != header.size()) {
      errors->push_back({file, number,
                         std::to_string(header.size()) + " Felder erwartet, gefunden " +
                             std::to_string(fields.size())});
      continue;
    }
    SourceRow row{name, number, {}};
    row.fields.reserve(fields.size());
    bool good = true;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      bool ascii = std::all_of(fields[i].begin(), fields[i].end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      if (ascii) {  // the common case needs no conversion
        row.fields.emplace_back(fields[i]);
        continue;
      }
      std::size_t unmapped = 0;
      row.fields.push_back(base::Utf8ToCp437(fields[i], &unmapped));
      if (unmapped != 0) {
        errors->push_back({file, number,
                           header[i] + ": " + std::to_string(unmapped) +
                               " Zeichen außerhalb der Codepage 437 oder fehlerhaftes UTF-8"});
        good = false;
        break;
      }
    }
    if (good) rows->push_back(std::move(row));
  }
  return header_seen;
}

}  // namespace

bool ParseTsvPart(const std::string& file, std::string_view part, int first_line, bool header_seen,
                  const std::vector<std::string>& header, std::vector<SourceRow>* rows,
                  std::vector<SourceError>* errors) {
  return ParseLines(file, part, first_line, header_seen, header, rows, errors);
}

SourceError MissingHeader(const std::string& file, int lines) {
  return {file, lines, "keine Kopfzeile"};
}

void ParseTsv(const std::string& file, const std::string& text,
              const std::vector<std::string>& header, std::vector<SourceRow>* rows,
              std::vector<SourceError>* errors) {
  // One pass in one thread: parts parsed side by side spent more in all
  // (allocators and page faults of several threads) than they saved.
  std::string_view all(text);
  if (all.compare(0, 3, "\xEF\xBB\xBF") == 0) all.remove_prefix(3);
  const std::size_t errors_before = errors->size();
  if (!ParseLines(file, all, 0, false, header, rows, errors) && errors->size() == errors_before)
    errors->push_back(
        MissingHeader(file, static_cast<int>(std::count(all.begin(), all.end(), '\n'))));
}

void ReadTsvKind(const std::string& folder, const std::string& kind,
                 const std::vector<std::string>& header, std::vector<SourceRow>* rows,
                 std::vector<SourceError>* errors) {
  for (const std::string& file : SourceFilesOf(folder, kind)) {
    const base::StatusOr<std::string> text = ReadTextFile(file);
    if (!text.ok()) {
      errors->push_back({file, 0, "lässt sich nicht lesen"});
      continue;
    }
    ParseTsv(file, *text, header, rows, errors);
  }
}

base::Status WriteTsv(platform::DosFileLayer& files, const std::string& path,
                      const std::vector<std::string>& header,
                      const std::vector<std::vector<std::string>>& rows, const std::string& comment,
                      const std::vector<std::string>& notes) {
  std::string out;
  if (!comment.empty()) out += "# " + comment + "\n";
  out += Join(header) + "\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i < notes.size() && !notes[i].empty()) out += "# " + notes[i] + "\n";
    std::vector<std::string> fields;
    for (std::string field : rows[i]) {
      for (char& c : field)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
      fields.push_back(base::Cp437ToUtf8(field));
    }
    out += Join(fields) + "\n";
  }
  return WriteTextFile(files, path, out);
}

std::string Quoted(const std::string& cp437) {
  return "\"" + base::Cp437ToUtf8(cp437) + "\"";
}

base::StatusOr<std::string> ReadTextFile(const std::string& path) {
  const base::Status unreadable = base::Status::IoError(path + ": lässt sich nicht lesen");
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in.is_open()) return unreadable;
  std::streamoff size = in.tellg();
  if (size < 0) return unreadable;
  std::string text(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(text.data(), size);
  if (in.gcount() != size) return unreadable;
  return text;
}

base::Status WriteTextFile(platform::DosFileLayer& files, const std::string& path,
                           const std::string& text) {
  return platform::WriteOutputFile(files, path, text);
}

}  // namespace tools
