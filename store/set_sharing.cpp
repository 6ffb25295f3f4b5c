#include "store/set_sharing.h"

#include <chrono>

#include "base/bytes.h"
#include "platform/dos_file.h"
#include "platform/file_lock.h"
#include "store/idx_format.h"

namespace store {

std::string SetLockPath(const std::string& directory, ChronicleFile file) {
  return directory + ChronicleFileName(file) + ".LCK";
}

namespace {

// The count of changes in the first eight bytes of the lock file; 0 when
// there is none.
std::uint64_t ChangeCount(platform::DosFileLayer& dos, const std::string& lock_path) {
  platform::DosHandle lock_file = platform::kNoDosHandle;
  if (dos.Open(lock_path, true, lock_file) != 0) return 0;
  std::uint8_t bytes[8] = {};
  std::size_t got = 0;
  dos.ReadAt(lock_file, 0, bytes, sizeof bytes, got);
  dos.Close(lock_file);
  return got == sizeof bytes ? base::GetU64(bytes) : 0;
}

// Under the write lock, after a change that may have reached the files.
void CountChange(platform::DosFileLayer& dos, const std::string& lock_path) {
  const std::uint64_t count = ChangeCount(dos, lock_path) + 1;
  std::uint8_t bytes[8];
  base::PutU64(bytes, count);
  platform::DosHandle lock_file = platform::kNoDosHandle;
  if (dos.Open(lock_path, false, lock_file) != 0) return;
  std::size_t put = 0;
  dos.WriteAt(lock_file, 0, bytes, sizeof bytes, put);
  dos.Close(lock_file);
}

}  // namespace

std::uint64_t SetChangeStamp(platform::DosFileLayer& files, platform::FileLockLayer& locks,
                             const std::string& directory, ChronicleFile file) {
  const std::uint64_t stamp = locks.ChangeStamp(directory, ChronicleFileName(file));
  return (stamp ^ ChangeCount(files, SetLockPath(directory, file))) * 1099511628211ull;
}

bool JournalBeside(platform::DosFileLayer& files, const std::string& directory,
                   ChronicleFile file) {
  bool journal = false;
  files.Exists(ComposeSetNames(directory + ChronicleFileName(file)).journal, journal);
  return journal;
}

platform::LockMode OpenLockMode(platform::DosFileLayer& files, const std::string& directory,
                                ChronicleFile file) {
  return JournalBeside(files, directory, file) ? platform::LockMode::kExclusive
                                               : platform::LockMode::kShared;
}

std::unique_ptr<platform::ScopedFileLock> LockSet(platform::DosFileLayer& files,
                                                  platform::FileLockLayer& locks,
                                                  const std::string& directory, ChronicleFile file,
                                                  std::optional<platform::LockMode> mode,
                                                  int wait_ms) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCommitWaitMs);
  for (;;) {
    auto lock = std::make_unique<platform::ScopedFileLock>(
        locks, SetLockPath(directory, file), mode ? *mode : OpenLockMode(files, directory, file),
        wait_ms);
    if (!lock->busy() || !JournalBeside(files, directory, file) ||
        std::chrono::steady_clock::now() >= give_up)
      return lock;
  }
}

bool ChangeSharedSet(ChronicleFiles& files, const std::string& directory, ChronicleFile file,
                     const std::function<bool(IdxHandle)>& change) {
  const auto lock = LockSet(files.file_layer(), files.locks(), directory, file,
                            platform::LockMode::kExclusive, kWriteLockWaitMs);
  if (!lock->held()) return false;
  if (!files.Reopen(directory, file, true) || files.error() != 0) return false;
  const IdxHandle handle = files.set(file);
  IdxBeginChange(handle);
  if (!IdxOk()) return false;
  bool kept = false;
  if (change(handle)) {
    kept = files.CloseSet(file) == 0;  // the close brings the change to disk
    CountChange(files.file_layer(), SetLockPath(directory, file));
  } else {
    files.CloseSetDropping(file);
  }
  // A journal a failed close left behind puts the set back here.
  const bool open = files.Open(directory, file, true);
  return kept && open;
}

}  // namespace store
