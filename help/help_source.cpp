#include "help/help_source.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace help {

bool MemoryHelpSource::ReadAt(std::uint64_t position, std::size_t size, std::string& out) {
  if (position > bytes_.size() || size > bytes_.size() - position) return false;
  out.assign(bytes_, static_cast<std::size_t>(position), size);
  return true;
}

namespace {

class FileHelpSource : public HelpSource {
 public:
  FileHelpSource(std::ifstream stream, std::uint64_t size) : stream_(std::move(stream)), size_(size) {}
  std::uint64_t SizeBytes() const override { return size_; }
  bool ReadAt(std::uint64_t position, std::size_t size, std::string& out) override {
    if (position > size_ || size > size_ - position) return false;
    out.assign(size, '\0');
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(position));
    stream_.read(out.data(), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(stream_.gcount()) == size;
  }

 private:
  std::ifstream stream_;
  std::uint64_t size_;
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

OpenResult OpenHelpFile(const std::string& path, std::unique_ptr<HelpSource>& source) {
  std::error_code error;
  const std::filesystem::path file(path);
  if (!std::filesystem::is_regular_file(file, error)) return OpenResult::kNotFound;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return OpenResult::kCannotOpen;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return OpenResult::kCannotOpen;
  source = std::make_unique<FileHelpSource>(std::move(stream), static_cast<std::uint64_t>(size));
  return OpenResult::kOpened;
}

std::string FindHelpFile(const std::string& directory, const std::string& name) {
  const std::filesystem::path dir(directory.empty() ? "." : directory);
  std::error_code error;
  if (std::filesystem::exists(dir / name, error)) return (dir / name).string();
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    if (SameNameIgnoringCase(it->path().filename().string(), name)) return it->path().string();
  }
  return (dir / name).string();
}

}  // namespace help
