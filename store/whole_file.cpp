#include "store/whole_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace store {

ReadResult ReadFileStart(const std::string& path, std::size_t max_bytes, std::string* bytes) {
  bytes->clear();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return error ? ReadResult::kError : ReadResult::kMissing;
  if (std::filesystem::is_directory(path, error)) return ReadResult::kError;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return ReadResult::kError;
  bytes->resize(max_bytes);
  in.read(bytes->data(), static_cast<std::streamsize>(max_bytes));
  if (in.bad()) {
    bytes->clear();
    return ReadResult::kError;
  }
  bytes->resize(static_cast<std::size_t>(in.gcount()));
  return ReadResult::kRead;
}

bool ReplaceFile(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out.good()) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace store
