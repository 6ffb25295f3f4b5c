#include "store/idx_set.h"

#include <algorithm>
#include <cstring>

#include "store/idx_engine_state.h"

namespace store {

std::uint16_t MapDosError(int dos_error) {
  switch (dos_error) {
    case platform::dos::kOk:
      return 0;
    case platform::dos::kInvalidHandle:
      return err::kBadHandle;
    case platform::dos::kDriveNotReady:
      return err::kDriveNotReady;
    default:
      return err::kOtherDos;
  }
}

namespace {
constexpr std::size_t kDosPieceBytes = 65520;
}

std::uint16_t FileRead(platform::DosHandle file, std::uint64_t offset, void* data,
                       std::size_t size_bytes) {
  platform::DosFileLayer& dos = EngineFiles();
  auto* bytes = static_cast<std::uint8_t*>(data);
  std::size_t done = 0;
  while (done < size_bytes) {
    const std::size_t piece = std::min(kDosPieceBytes, size_bytes - done);
    std::size_t got = 0;
    if (const int e = dos.ReadAt(file, offset + done, bytes + done, piece, got)) {
      return MapDosError(e);
    }
    done += got;
    if (got < piece) return err::kShortRead;
  }
  return 0;
}

std::uint16_t FileWrite(platform::DosHandle file, std::uint64_t offset, const void* data,
                        std::size_t size_bytes) {
  platform::DosFileLayer& dos = EngineFiles();
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::size_t done = 0;
  while (done < size_bytes) {
    const std::size_t piece = std::min(kDosPieceBytes, size_bytes - done);
    std::size_t put = 0;
    if (const int e = dos.WriteAt(file, offset + done, bytes + done, piece, put)) {
      return MapDosError(e);
    }
    done += put;
    if (put < piece) return err::kShortWrite;
  }
  return 0;
}

std::uint16_t SetRead(SetState& set, int file, std::uint64_t offset, void* data,
                      std::size_t size_bytes) {
  if (set.change) return set.change->Read(file, offset, data, size_bytes);
  return FileRead(file == kDataFile ? set.data_file : set.index_file, offset, data, size_bytes);
}

std::uint16_t SetWrite(SetState& set, int file, std::uint64_t offset, const void* data,
                       std::size_t size_bytes) {
  if (set.change) return set.change->Write(file, offset, data, size_bytes);
  return FileWrite(file == kDataFile ? set.data_file : set.index_file, offset, data, size_bytes);
}

std::uint16_t SetView(SetState& set, int file, std::uint64_t offset, std::size_t size_bytes,
                      std::vector<std::uint8_t>& scratch, const std::uint8_t*& bytes) {
  if (!set.change) {
    const platform::DosHandle handle = file == kDataFile ? set.data_file : set.index_file;
    const std::uint8_t* view = nullptr;
    std::size_t got = 0;
    if (const int e = EngineFiles().ViewAt(handle, offset, size_bytes, view, got)) {
      return MapDosError(e);
    }
    if (view != nullptr) {
      if (got < size_bytes) return err::kShortRead;
      bytes = view;
      return 0;
    }
  }
  scratch.resize(size_bytes);
  if (const std::uint16_t e = SetRead(set, file, offset, scratch.data(), size_bytes)) return e;
  bytes = scratch.data();
  return 0;
}

std::uint16_t Damaged(SetState& set) {
  set.damaged = true;
  return err::kSetDamaged;
}

std::uint16_t MarkInUse(SetState& set) {
  if (set.damaged) return err::kSetDamaged;
  if (set.read_only) return err::kAccessDenied;
  if (set.in_use_written) return 0;
  const std::uint8_t mark = 1;
  if (const std::uint16_t e = SetWrite(set, kDataFile, 20, &mark, 1)) return e;
  set.in_use_written = true;
  set.data.in_use = true;
  return 0;
}

std::uint16_t AddRecord(SetState& set, const std::uint8_t* bytes, RecordRef& ref) {
  ref = 0;
  if (const std::uint16_t e = MarkInUse(set)) return e;
  DataHeader& d = set.data;
  const DataHeader before = d;
  RecordRef fresh = 0;
  if (d.first_free != -1) {
    if (d.first_free < 1 || d.first_free > d.allocated || d.free_count < 1) return Damaged(set);
    std::uint8_t next_bytes[4];
    if (const std::uint16_t e =
            SetRead(set, kDataFile, RecordOffset(set, d.first_free), next_bytes, 4)) {
      return e;
    }
    const std::int32_t next = GetI32(next_bytes);
    if (next != -1 && (next < 1 || next > d.allocated)) return Damaged(set);
    fresh = d.first_free;
    d.first_free = next;
    --d.free_count;
  } else {
    if (d.free_count != 0) return Damaged(set);
    fresh = ++d.allocated;
  }
  set.data_changed = true;
  if (const std::uint16_t e = SetWrite(set, kDataFile, RecordOffset(set, fresh), bytes,
                                       static_cast<std::size_t>(d.record_length))) {
    d = before;  // the number is given back
    return e;
  }
  ref = fresh;
  return 0;
}

std::uint16_t WriteRecord(SetState& set, RecordRef ref, const std::uint8_t* bytes) {
  if (set.damaged) return err::kSetDamaged;
  if (set.read_only) return err::kAccessDenied;
  return SetWrite(set, kDataFile, RecordOffset(set, ref), bytes,
                  static_cast<std::size_t>(set.data.record_length));
}

std::uint16_t FreeRecord(SetState& set, RecordRef ref) {
  if (const std::uint16_t e = MarkInUse(set)) return e;
  std::uint8_t next_bytes[4];
  PutI32(next_bytes, set.data.first_free);
  if (const std::uint16_t e = SetWrite(set, kDataFile, RecordOffset(set, ref), next_bytes, 4)) {
    return e;
  }
  set.data.first_free = ref;
  ++set.data.free_count;
  set.data_changed = true;
  return 0;
}

static std::uint64_t SlotOffset(const SetState& set, int key, std::int32_t page) {
  return static_cast<std::uint64_t>(page) * set.row_size +
         set.keys[static_cast<std::size_t>(key)].slot_offset;
}

std::uint16_t ReadPageSlot(SetState& set, int key, std::int32_t page, std::uint8_t* buffer,
                           std::vector<std::uint8_t>& scratch) {
  KeyState& key_state = set.keys[static_cast<std::size_t>(key)];
  if (page < 1 || page > key_state.header.pages || page > set.rows) return Damaged(set);
  const auto slot_bytes = static_cast<std::size_t>(key_state.header.page_size);
  const std::uint8_t* packed = nullptr;
  if (const std::uint16_t e =
          SetView(set, kIndexFile, SlotOffset(set, key, page), slot_bytes, scratch, packed)) {
    return e;
  }
  const int entries = GetU16(packed);
  const std::size_t stride = static_cast<std::size_t>(key_state.length) + 9;
  if (entries < 1 || entries > kMaxEntries ||
      6 + static_cast<std::size_t>(entries) * stride > slot_bytes) {
    return Damaged(set);
  }
  // One copy of the page into its buffer, then the check on the copy: key
  // lengths possible, children all zero (a leaf) or all pages of this key,
  // references records of the set. The faults are gathered without a branch
  // per entry, as a sound page is the rule.
  std::memcpy(buffer, packed, 6 + static_cast<std::size_t>(entries) * stride);
  const std::int32_t leftmost = GetI32(buffer + 2);
  const bool leaf = leftmost == 0;
  const auto pages = static_cast<std::uint32_t>(key_state.header.pages);
  const auto records = static_cast<std::uint32_t>(set.data.allocated);
  // Numbers 1..limit as one unsigned comparison: value - 1 below limit.
  auto outside = [](std::int32_t value, std::uint32_t limit) {
    return static_cast<std::uint32_t>(value) - 1u >= limit;
  };
  bool bad = !leaf && outside(leftmost, pages);
  const std::uint8_t* entry = buffer + 6;
  for (int i = 1; i <= entries; ++i, entry += stride) {
    const std::int32_t child = GetI32(entry + 4);
    bad |= entry[8] > key_state.length;
    bad |= outside(GetI32(entry), records);
    bad |= leaf ? child != 0 : outside(child, pages);
  }
  return bad ? Damaged(set) : 0;
}

std::uint16_t WritePageSlot(SetState& set, int key, std::int32_t page, const std::uint8_t* buffer) {
  if (set.damaged) return err::kSetDamaged;
  const KeyState& key_state = set.keys[static_cast<std::size_t>(key)];
  const std::size_t packed_bytes = 6 + static_cast<std::size_t>(GetU16(buffer)) *
                                           (static_cast<std::size_t>(key_state.length) + 9);
  return SetWrite(set, kIndexFile, SlotOffset(set, key, page), buffer, packed_bytes);
}

std::uint16_t AllocatePageNumber(SetState& set, int key, std::int32_t& page) {
  KeyState& key_state = set.keys[static_cast<std::size_t>(key)];
  KeyHeader& header = key_state.header;
  if (header.first_free != -1) {
    if (header.first_free < 1 || header.first_free > header.pages || header.free_count < 1)
      return Damaged(set);
    std::uint8_t next_bytes[4];
    if (const std::uint16_t e =
            SetRead(set, kIndexFile, SlotOffset(set, key, header.first_free), next_bytes, 4)) {
      return e;
    }
    const std::int32_t next = GetI32(next_bytes);
    if (next != -1 && (next < 1 || next > header.pages)) return Damaged(set);
    page = header.first_free;
    header.first_free = next;
    --header.free_count;
    key_state.changed = true;
    return 0;
  }
  if (header.free_count != 0) return Damaged(set);
  const std::int32_t fresh = header.pages + 1;
  if (fresh > set.rows) {
    // Zero filling goes out in blocks of 1024 bytes, from one block of zeros
    // (not one allocated per row: a bulk load adds rows by the thousand).
    static const std::uint8_t kZeros[1024] = {};
    for (std::size_t done = 0; done < set.row_size; done += sizeof kZeros) {
      const std::size_t piece = std::min<std::size_t>(sizeof kZeros, set.row_size - done);
      if (const std::uint16_t e =
              SetWrite(set, kIndexFile, static_cast<std::uint64_t>(fresh) * set.row_size + done,
                       kZeros, piece)) {
        return e;  // the page count is not taken
      }
    }
    set.rows = fresh;
  }
  header.pages = fresh;
  key_state.changed = true;
  page = fresh;
  return 0;
}

std::uint16_t FreePageNumber(SetState& set, int key, std::int32_t page) {
  if (set.damaged) return err::kSetDamaged;
  KeyState& key_state = set.keys[static_cast<std::size_t>(key)];
  std::uint8_t next_bytes[4];
  PutI32(next_bytes, key_state.header.first_free);
  if (const std::uint16_t e =
          SetWrite(set, kIndexFile, SlotOffset(set, key, page), next_bytes, 4)) {
    return e;
  }
  key_state.header.first_free = page;
  ++key_state.header.free_count;
  key_state.changed = true;
  return 0;
}

}  // namespace store
