#include "sheets/personal_set.h"

#include "platform/file_lock.h"
#include "store/set_sharing.h"

namespace sheets {
namespace {
constexpr auto kPersonal = store::ChronicleFile::kPersonal;
}  // namespace

SharedPersonalSet::SharedPersonalSet(store::ChronicleFiles& files, std::string directory)
    : files_(files), directory_(std::move(directory)) {
  stamp_ = store::SetChangeStamp(files_.file_layer(), files_.locks(), directory_, kPersonal);
}

bool SharedPersonalSet::ReopenWhenChanged() {
  const std::uint64_t stamp =
      store::SetChangeStamp(files_.file_layer(), files_.locks(), directory_, kPersonal);
  if (seen_ && stamp == stamp_ && files_.set(kPersonal) != 0) return true;
  seen_ = true;
  const bool open = files_.Reopen(directory_, kPersonal, true);
  stamp_ = store::SetChangeStamp(files_.file_layer(), files_.locks(), directory_, kPersonal);
  return open;
}

ReadingHandle SharedPersonalSet::Handle() {
  auto lock = store::LockSet(files_.file_layer(), files_.locks(), directory_, kPersonal,
                             std::nullopt, store::kReadLockWaitMs);
  if (lock->busy()) return ReadingHandle(files_.set(kPersonal));  // read as it is
  ReopenWhenChanged();
  return ReadingHandle(files_.set(kPersonal), std::move(lock));
}

bool SharedPersonalSet::Write(const std::function<bool(store::IdxHandle)>& change) {
  const bool changed = store::ChangeSharedSet(files_, directory_, kPersonal, change);
  stamp_ = store::SetChangeStamp(files_.file_layer(), files_.locks(), directory_, kPersonal);
  return changed;
}

}  // namespace sheets
