#include "store/program_files.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace store {
namespace {
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::string ProgramFilePath(const std::string& directory, const std::string& name) {
  std::string exact = directory + name;
  std::error_code error;
  if (std::filesystem::exists(exact, error)) return exact;
  std::filesystem::path folder = directory.empty() ? "." : directory;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::string candidate = it->path().filename().string();
    if (SameIgnoringCase(candidate, name)) return directory + candidate;
  }
  return exact;
}

}  // namespace store
