#include "store/open_advice.h"

#include "store/idx_engine.h"

namespace store {

std::string OpenFailureWords(std::uint16_t code, const std::string& directory,
                             const std::string& set) {
  std::string words = "Fehler " + std::to_string(code);
  if (code == err::kNotClosed) {
    std::string folder = directory.empty() ? "." : directory;
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    words += "; nicht richtig geschlossen: chronik repair " + folder + " " + set + " hilft";
  }
  return words;
}

OpenFailure DescribeOpenFailure(const ChronicleFiles& files, const std::string& directory,
                                const std::string& data_directory) {
  OpenFailure failure;
  failure.folder = files.failed_file() == ChronicleFile::kPersonal ? data_directory : directory;
  failure.set = ChronicleFileName(files.failed_file());
  failure.words = OpenFailureWords(files.error(), failure.folder, failure.set);
  return failure;
}

}  // namespace store
