#include "store/set_sharing.h"

#include "platform/dos_file.h"
#include "platform/file_lock.h"
#include "store/idx_format.h"

namespace store {

std::string SetLockPath(const std::string& directory, ChronicleFile file) {
  return directory + ChronicleFileName(file) + ".LCK";
}

std::uint64_t SetChangeStamp(const std::string& directory, ChronicleFile file) {
  return platform::FileLocks().ChangeStamp(directory, ChronicleFileName(file));
}

platform::LockMode OpenLockMode(const std::string& directory, ChronicleFile file) {
  bool journal_left = false;
  platform::DosFiles().Exists(ComposeSetNames(directory + ChronicleFileName(file)).journal,
                              journal_left);
  return journal_left ? platform::LockMode::kExclusive : platform::LockMode::kShared;
}

bool ChangeSharedSet(ChronicleFiles& files, const std::string& directory, ChronicleFile file,
                     const std::function<bool(IdxHandle)>& change) {
  platform::ScopedFileLock lock(SetLockPath(directory, file), platform::LockMode::kExclusive,
                                kWriteLockWaitMs);
  if (!lock.held()) return false;
  if (!files.Reopen(directory, file, true) || files.error() != 0) return false;
  const IdxHandle handle = files.set(file);
  IdxBeginChange(handle);
  if (!IdxOk()) return false;
  bool kept = false;
  if (change(handle)) {
    kept = files.CloseSet(file) == 0;  // the close brings the change to disk
  } else {
    files.CloseSetDropping(file);
  }
  // A journal a failed close left behind puts the set back here.
  const bool open = files.Open(directory, file, true);
  return kept && open;
}

}  // namespace store
