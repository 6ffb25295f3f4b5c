#include "browser/sorted_scan.h"

#include <algorithm>

#include "store/chronicle_set_keys.h"

namespace browser {

long SortedScan::Total() const {
  const std::int32_t n = store::IdxKeyCount(set_, key_);
  return store::IdxOk() && n > 0 ? n : 0;
}

bool SortedScan::Keep(store::RecordRef ref, std::string_view stored) {
  // The key comes from the same function the builder files the record under.
  if (!store::KeysOfRecord(file_, stored, &keys_) || keys_.size() < static_cast<std::size_t>(key_))
    return false;
  const std::string& key = keys_[static_cast<std::size_t>(key_ - 1)];
  if (key.size() > 7) return false;
  // Bytes first (compared as unsigned), then the length: the order of
  // comparing the key strings byte by byte, a shorter one first.
  std::uint64_t packed = 0;
  for (std::size_t i = 0; i < 7; ++i)
    packed = packed << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  packed = packed << 8 | key.size();
  std::int32_t kept = -1;
  if (kept_.size() + stored.size() <= kKeptBytes) {
    kept = static_cast<std::int32_t>(kept_.size());
    kept_.append(stored);
  }
  hits_.push_back({packed, ref, kept, static_cast<std::uint16_t>(stored.size())});
  return true;
}

void SortedScan::SortHits() {
  std::sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) {
    return a.key != b.key ? a.key < b.key : a.ref < b.ref;
  });
}

std::string_view SortedScan::Stored(const Hit& hit) {
  if (hit.kept >= 0) return std::string_view(kept_).substr(static_cast<std::size_t>(hit.kept), hit.size);
  if (!store::ReadVariableRecord(set_, hit.ref, &reread_)) return {};
  return reread_;
}

}  // namespace browser
