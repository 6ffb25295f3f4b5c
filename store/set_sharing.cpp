#include "store/set_sharing.h"

#include "platform/file_lock.h"
#include "store/set_journal.h"

namespace store {

std::string SetLockPath(const std::string& directory, ChronicleFile file) {
  return directory + ChronicleFileName(file) + ".LCK";
}

std::uint64_t SetChangeStamp(const std::string& directory, ChronicleFile file) {
  return platform::FileLocks().ChangeStamp(directory, ChronicleFileName(file));
}

bool ChangeSharedSet(ChronicleFiles& files, const std::string& directory, ChronicleFile file,
                     const std::function<bool(IdxHandle)>& change) {
  platform::ScopedFileLock lock(SetLockPath(directory, file), platform::LockMode::kExclusive,
                                kWriteLockWaitMs);
  if (!lock.held()) return false;
  if (!files.Reopen(directory, file) || files.error() != 0) return false;
  const std::string name = directory + ChronicleFileName(file);
  if (!WriteSetJournal(name)) return false;
  const bool changed = change(files.set(file));
  const bool closed = files.CloseSet(file) == 0;
  const bool kept = changed && closed && DropSetJournal(name);
  // A journal still there is applied by this open.
  const bool open = files.Open(directory, file);
  return kept && open;
}

}  // namespace store
