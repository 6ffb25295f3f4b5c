#include "tools/import_batch.h"

#include <system_error>

#include "tools/source_tsv.h"

namespace tools {

bool ReadIfThere(const std::filesystem::path& path, std::string* text) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ReadTextFile(path.string(), text);
}

}  // namespace tools
