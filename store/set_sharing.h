// How programs share an indexed set of the chronicle: the lock file beside the
// set that a writer holds exclusively for a whole change and a reader holds
// shared while it reopens or walks the set, and the set's change stamp.
// Whoever waits for the lock waits on while the writer holding it has its
// journal beside the set: a slow disk must not make a commit under way look
// like a set left damaged, nor make a store give up.
//
// A change is all or nothing and whole on disk when the lock is given back:
// under the lock the set is closed and opened again (its files are then whole
// and show what other writers did), the change runs in memory
// (IdxBeginChange, store/set_change.h), and the close brings it to disk
// through the set's journal. A change that reports failure is dropped and the
// files are never touched.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/dos_file.h"
#include "platform/file_lock.h"
#include "store/chronicle_sets.h"

namespace store {

constexpr int kWriteLockWaitMs = 5000;
constexpr int kReadLockWaitMs = 2000;
// How long, at most, a program waits for a writer that is bringing its change
// to disk. That writer is alive (a program that stops gives its lock back) and
// only a slow disk keeps its commit going past the waits above.
constexpr int kCommitWaitMs = 60000;

// directory ends with "/" (or is empty for the working directory).
std::string SetLockPath(const std::string& directory, ChronicleFile file);
// Differs after any change of the set's files. Besides their sizes and times
// (which a change may leave as they were, as file times are coarse) it holds
// the count of changes that writers keep in the lock file.
std::uint64_t SetChangeStamp(platform::DosFileLayer& files, platform::FileLockLayer& locks,
                             const std::string& directory, ChronicleFile file);
// The lock a reader holds to open the set or open it again: the shared lock,
// or the write lock when a journal lies beside the set, as putting it back
// writes the set and may cut its files back.
platform::LockMode OpenLockMode(platform::DosFileLayer& files, const std::string& directory,
                                ChronicleFile file);
// True while a journal lies beside the set: a writer is bringing a change to
// disk, or one that stopped left it to be put back.
bool JournalBeside(platform::DosFileLayer& files, const std::string& directory, ChronicleFile file);

// The set's lock in mode (none given: the mode OpenLockMode tells, asked anew
// at each try), waiting wait_ms for it; while it stays busy with a journal
// beside the set, waiting on for the writer's commit, up to kCommitWaitMs in
// all. A lock still busy then is given back busy (ScopedFileLock::busy).
std::unique_ptr<platform::ScopedFileLock> LockSet(platform::DosFileLayer& files,
                                                  platform::FileLockLayer& locks,
                                                  const std::string& directory, ChronicleFile file,
                                                  std::optional<platform::LockMode> mode,
                                                  int wait_ms);

// Runs change on set `file` of files as above; true when the change went
// through and is on disk. On false the set holds what it held before (or, when
// it would not open again, files.set(file) is 0).
bool ChangeSharedSet(ChronicleFiles& files, const std::string& directory, ChronicleFile file,
                     const std::function<bool(IdxHandle)>& change);

}  // namespace store
