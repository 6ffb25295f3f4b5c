// The personal-events set as the entry form sees it: a handle to read through
// and a way to carry out a change. DirectPersonalSet runs changes on a handle
// as they are; SharedPersonalSet, the program's, shares Kalvora8 with other
// programs running at the same time.
//
// SharedPersonalSet: Handle() reopens the set first when another program
// changed its files since this one last saw them, and holds the set's shared
// lock for as long as what it returns lives, so a writer's change never
// lands in the middle of a read: Find(set.Handle(), ...) holds it for the
// call. (Keep the plain handle instead for a read that waits for the user,
// which would hold writers back.) Write() is
// store::ChangeSharedSet (store/set_sharing.h): under the set's write lock, all
// or nothing, and whole on disk before the lock is given back. False when the
// lock could not be had or the change did not go through.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/file_lock.h"
#include "store/chronicle_sets.h"

namespace sheets {

// A handle to read through, with the lock held while it lives (none for
// a set the program has to itself, or when a writer kept the lock too long).
class ReadingHandle {
 public:
  explicit ReadingHandle(store::IdxHandle handle,
                         std::unique_ptr<platform::ScopedFileLock> lock = nullptr)
      : handle_(handle), lock_(std::move(lock)) {}
  operator store::IdxHandle() const { return handle_; }

 private:
  store::IdxHandle handle_;
  std::unique_ptr<platform::ScopedFileLock> lock_;
};

class PersonalSet {
 public:
  virtual ~PersonalSet() = default;
  virtual ReadingHandle Handle() = 0;
  virtual bool Write(const std::function<bool(store::IdxHandle)>& change) = 0;
};

class DirectPersonalSet : public PersonalSet {
 public:
  explicit DirectPersonalSet(store::IdxHandle handle) : handle_(handle) {}
  ReadingHandle Handle() override { return ReadingHandle(handle_); }
  bool Write(const std::function<bool(store::IdxHandle)>& change) override {
    return change(handle_);
  }

 private:
  store::IdxHandle handle_;
};

class SharedPersonalSet : public PersonalSet {
 public:
  // files holds Kalvora8 open from directory (ending in "/").
  SharedPersonalSet(store::ChronicleFiles& files, std::string directory);
  ReadingHandle Handle() override;
  bool Write(const std::function<bool(store::IdxHandle)>& change) override;

 private:
  bool ReopenWhenChanged();

  store::ChronicleFiles& files_;
  std::string directory_;
  std::uint64_t stamp_ = 0;
  bool seen_ = false;  // the first look reopens: a change may have come after the open
};

}  // namespace sheets
