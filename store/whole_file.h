// Reading and replacing small whole files (parameter files, fixed-record
// files, the programs' outputs). A regular file is replaced atomically and
// forced to disk; a device, FIFO or what a link leads to is written into and
// never replaced (platform/output_file.h says how).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace store {

enum class ReadResult { kRead, kMissing, kError };

// Reads at most max_bytes from the start of path into *bytes.
ReadResult ReadFileStart(const std::string& path, std::size_t max_bytes, std::string* bytes);

// Writes bytes to path. False when anything failed, with "PATH: reason" (in
// German) in *error when given; an old regular file is then untouched and no
// temporary file is left.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace store
