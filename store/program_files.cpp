#include "store/program_files.h"

#include "platform/dos_file.h"

namespace store {

std::string ProgramFilePath(const std::string& directory, const std::string& name) {
  return platform::ResolveDosName(directory + name);
}

}  // namespace store
