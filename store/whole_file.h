// Reading and replacing small whole files (parameter files, fixed-record
// files). A replacement is written to a temporary file in the same directory
// and renamed over the old one, so a failure never leaves a half-written file.
#pragma once

#include <cstddef>
#include <string>

namespace store {

enum class ReadResult { kRead, kMissing, kError };

// Reads at most max_bytes from the start of path into *bytes.
ReadResult ReadFileStart(const std::string& path, std::size_t max_bytes, std::string* bytes);

// Writes bytes to path through "path.tmp" and a rename. False when anything
// failed; the old file is then untouched and the temporary file removed.
bool ReplaceFile(const std::string& path, const std::string& bytes);

}  // namespace store
