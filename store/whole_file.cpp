#include "store/whole_file.h"

#include <filesystem>
#include <system_error>

#include "platform/dos_file.h"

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

bool ReplaceFile(const std::string& path, const std::string& bytes) {
  platform::DosFileLayer& files = platform::DosFiles();
  const std::string real = platform::ResolveDosName(path);
  const std::string temporary = real + ".tmp";
  platform::DosHandle handle = platform::kNoDosHandle;
  if (files.Create(temporary, handle) != platform::dos::kOk) return false;
  std::size_t done = 0;
  int code = files.Write(handle, bytes.data(), bytes.size(), done);
  int close_code = files.Close(handle);
  if (code != platform::dos::kOk || done != bytes.size() || close_code != platform::dos::kOk) {
    files.Delete(temporary);
    return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, real, error);
  if (error) {
    files.Delete(temporary);
    return false;
  }
  return true;
}

}  // namespace store
