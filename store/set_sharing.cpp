#include "store/set_sharing.h"

#include "platform/file_lock.h"

namespace store {

std::string SetLockPath(const std::string& directory, ChronicleFile file) {
  return directory + ChronicleFileName(file) + ".LCK";
}

std::uint64_t SetChangeStamp(const std::string& directory, ChronicleFile file) {
  return platform::FileLocks().ChangeStamp(directory, ChronicleFileName(file));
}

}  // namespace store
