#include "store/whole_file.h"

#include "platform/dos_file.h"
#include "platform/output_file.h"

namespace store {

ReadResult ReadFileStart(const std::string& path, std::size_t max_bytes, std::string* bytes) {
  bytes->clear();
  platform::DosFileLayer& files = platform::DosFiles();
  platform::DosHandle handle = platform::kNoDosHandle;
  int code = files.Open(path, true, handle);
  if (code == platform::dos::kFileNotFound || code == platform::dos::kPathNotFound)
    return ReadResult::kMissing;
  if (code != platform::dos::kOk) return ReadResult::kError;
  bytes->resize(max_bytes);
  std::size_t done = 0;
  code = files.Read(handle, bytes->data(), max_bytes, done);
  files.Close(handle);
  if (code != platform::dos::kOk) {
    bytes->clear();
    return ReadResult::kError;
  }
  bytes->resize(done);
  return ReadResult::kRead;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error) {
  return platform::WriteOutputFile(path, bytes, error);
}

}  // namespace store
