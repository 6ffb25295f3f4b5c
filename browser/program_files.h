// Finding the browser's own files (fonts, pictures) in the program directory.
// A name matches without regard to case, so files copied from an old disk in
// capitals are found too. The directories are tried in the order given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace browser {

std::optional<std::string> FindProgramFile(const std::vector<std::string>& directories,
                                           std::string_view name);

// The whole file, or nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

}  // namespace browser
