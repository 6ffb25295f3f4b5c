#include "tools/built_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/output_file.h"
#include "store/whole_file.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// The system's reason in German, as the programs' other output failures.
std::string Reason(const std::error_code& error) {
  return platform::OutputFailureReason(error.value());
}

bool SyncAll(const fs::path& folder, std::string* message) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (!platform::SyncFile(entry.path().string(), message)) return false;
  if (error) return *message = folder.string() + ": " + Reason(error), false;
  return platform::SyncDirectory(folder.string(), message);
}

bool ReadWhole(const fs::path& path, std::string* bytes, std::string* message) {
  std::error_code error;
  const std::uintmax_t size_bytes = fs::file_size(path, error);
  if (!error && store::ReadFileStart(path.string(), static_cast<std::size_t>(size_bytes), bytes) ==
                    store::ReadResult::kRead)
    return true;
  *message = path.string() + ": nicht lesbar";
  return false;
}

// One built file into the target folder.
bool PutFile(const fs::path& from, const fs::path& to, std::string* message) {
  std::error_code error;
  const fs::file_status old = fs::symlink_status(to, error);
  if (fs::exists(old) && !fs::is_regular_file(old)) {
    std::string bytes;
    return ReadWhole(from, &bytes, message) && store::ReplaceFile(to.string(), bytes, message);
  }
  fs::rename(from, to, error);
  if (error) return *message = to.string() + ": nicht ersetzt (" + Reason(error) + ")", false;
  return true;
}

}  // namespace

bool PutBuiltFolder(const std::string& built, const std::string& target,
                    const std::function<bool(const std::string& name)>& keep,
                    std::string* message) {
  std::error_code error;
  const fs::path out(target);
  bool ok = SyncAll(built, message);
  if (ok && !fs::exists(fs::symlink_status(out, error))) {
    fs::rename(built, out, error);
    if (error) {
      ok = false;
      *message = out.string() + ": nicht angelegt (" + Reason(error) + ")";
    } else {
      const fs::path parent = out.has_parent_path() ? out.parent_path() : fs::path(".");
      return platform::SyncDirectory(parent.string(), message);
    }
  }
  if (ok) {
    for (const fs::directory_entry& entry : fs::directory_iterator(built, error)) {
      const std::string name = entry.path().filename().string();
      if (keep(name)) continue;
      if (!PutFile(entry.path(), out / name, message)) {
        ok = false;
        break;
      }
    }
    ok = ok && platform::SyncDirectory(out.string(), message);
  }
  fs::remove_all(built, error);
  return ok;
}

}  // namespace tools
