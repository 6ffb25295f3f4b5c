// Reading and writing the chronicle's TSV sources (format: docs/chronicle-sources.md).
// A kind ("persons") is every file of the folder whose name starts with the
// kind and ends in ".tsv", read in name order as one file. Lines are UTF-8;
// fields are converted to code page 437 here, and a character the code page
// cannot hold is an error of its row. Empty lines and lines starting with "#"
// are skipped; the first other line must be the header of the kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "platform/dos_file.h"

namespace tools {

// A problem of one source row, printed as "file:line: message".
struct SourceError {
  std::string file;
  int line = 0;
  std::string message;
  std::string Text() const;
};

// File names of source rows are kept once for the whole run: rows and the
// records made from them point at them.
const std::string* InternFileName(const std::string& file);

struct SourceRow {
  const std::string* file = InternFileName("");
  int line = 0;
  std::vector<std::string> fields;  // code page 437, blanks trimmed at both ends
};

// The files of a kind in folder, sorted by name ("" when the folder is missing).
std::vector<std::string> SourceFilesOf(const std::string& folder, const std::string& kind);

// Parses one file's text. Rows with the wrong number of fields, bad UTF-8 or
// unmappable characters go to errors; good rows to rows.
void ParseTsv(const std::string& file, const std::string& text,
              const std::vector<std::string>& header, std::vector<SourceRow>* rows,
              std::vector<SourceError>* errors);

// Parses a part of one file's text, whose first line has number first_line + 1;
// header_seen tells whether the header came before it. Gives whether the
// header has been seen at the part's end; false after a wrong header too
// (with its error), after which the file's further lines count for nothing.
// The parts of a file in order give the rows and errors ParseTsv gives, but
// for the error of a file without a header (MissingHeader), which the caller adds.
bool ParseTsvPart(const std::string& file, std::string_view part, int first_line, bool header_seen,
                  const std::vector<std::string>& header, std::vector<SourceRow>* rows,
                  std::vector<SourceError>* errors);
// The error ParseTsv gives for a file of `lines` lines without a header line.
SourceError MissingHeader(const std::string& file, int lines);

// Reads every file of the kind. A kind without files gives no rows.
void ReadTsvKind(const std::string& folder, const std::string& kind,
                 const std::vector<std::string>& header, std::vector<SourceRow>* rows,
                 std::vector<SourceError>* errors);

// Writes rows of code page 437 fields as UTF-8 TSV with the header; tabs and
// line ends inside a field become blanks. A non-empty notes[i] is written as a
// comment line above row i. A file that cannot be written is named in the
// failure.
[[nodiscard]] base::Status WriteTsv(platform::DosFileLayer& files, const std::string& path,
                                    const std::vector<std::string>& header,
                                    const std::vector<std::vector<std::string>>& rows,
                                    const std::string& comment = "",
                                    const std::vector<std::string>& notes = {});

// A code page 437 text in double quotes, as UTF-8 for messages.
std::string Quoted(const std::string& cp437);

// Whole-file helpers for the tools (UTF-8 or raw bytes). A file is written as
// every output is (platform/output_file.h): in full or not at all.
base::StatusOr<std::string> ReadTextFile(const std::string& path);
[[nodiscard]] base::Status WriteTextFile(platform::DosFileLayer& files, const std::string& path,
                                         const std::string& text);

}  // namespace tools
