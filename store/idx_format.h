// Byte layouts of an indexed set's files. Everything is little-endian; 32-bit numbers are signed.
//
// Data file: records of L bytes (L >= 21); record n at n * L; record 0 is the
// header (rest of record 0 zero when created):
//   offset width field
//   0      4     first free record, -1 when none (a freed record's first 4 bytes
//                hold the previous head)
//   4      4     records on the free chain
//   8      4     records allocated (highest number handed out, free included)
//   12     4     record length L
//   16     4     number of keys K, 0-10 (read from byte 16 alone)
//   20     1     in-use mark: 1 from the first change after open until close
//
// Index file: rows of S = P1 + ... + PK bytes, Pk = 62 * (Lk + 9) + 6; key k's
// page slot at Ok = P1 + ... + P(k-1) within the row; page n of key k at
// n * S + Ok; row 0 holds the key headers:
//   offset width field
//   0      4     first free page of the key, -1 when none
//   4      4     pages on the free chain
//   8      4     pages allocated (highest page number handed out)
//   12     4     page size Pk (the key length is derived: (Pk - 6) / 62 - 9)
//   16     4     root page, 0 when the index is empty
//   20     1     duplicates allowed (1) or not (0)
//   21     1     reserved
//   22     4     number of entries in the index
//
// Packed page (first 6 + m * (Lk + 9) bytes of the slot are meaningful):
//   0                      2      m, entries 1-62
//   2                      4      leftmost child, 0 in a leaf
//   6  + (i-1) * (Lk + 9)  4      entry i: record reference
//   10 + (i-1) * (Lk + 9)  4      entry i: child with the keys above entry i
//   14 + (i-1) * (Lk + 9)  Lk + 1 entry i: key, length byte then bytes
//
// Page buffer (in the page cache): the packed page as the slot holds it, so a
// page is read and written with one copy and searched in its own bytes; the
// tail at fixed offsets, whatever the key length:
//   0      6 + m * (Lk + 9)  the packed page
//   2430   2                 scratch
//   2432   4                 number of the buffer's cache node
// Unpacked page (entries of 39 bytes whatever the key length: reference (4),
// child (4), key length (1), key (30)), the layout a page view takes by
// default: PackPage and UnpackPage convert between the two.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace store {

constexpr int kOrder = 31;
constexpr int kMaxEntries = 2 * kOrder;  // 62
constexpr int kMaxDepth = 8;
constexpr int kDataHeaderBytes = 21;
constexpr int kKeyHeaderBytes = 26;
constexpr int kEntryBytes = 39;
constexpr int kPageBufferBytes = 2436;
constexpr int kBufferNodeOffset = 2432;

// The engine's files use the shared little-endian helpers on its fixed-size
// page and record buffers.
using base::GetI32;
using base::GetU16;
using base::PutI32;
using base::PutU16;

constexpr std::int32_t PageSizeOf(int key_length) {
  return kMaxEntries * (key_length + 9) + 6;
}
// The key length a page size stands for, or 0 when it stands for none.
int KeyLengthOfPageSize(std::int32_t page_size);
// 10120 / 10121 / 0 for a page size read from a key header.
std::uint16_t CheckPageSize(std::int32_t page_size);

struct DataHeader {
  std::int32_t first_free = -1;
  std::int32_t free_count = 0;
  std::int32_t allocated = 0;
  std::int32_t record_length = 0;
  int key_count = 0;
  bool in_use = false;
};
void EncodeDataHeader(const DataHeader& header, std::uint8_t* out);  // 21 bytes
DataHeader DecodeDataHeader(const std::uint8_t* in);

struct KeyHeader {
  std::int32_t first_free = -1;
  std::int32_t free_count = 0;
  std::int32_t pages = 0;
  std::int32_t page_size = 0;
  std::int32_t root = 0;
  bool duplicates = false;
  std::int32_t entries = 0;
};
void EncodeKeyHeader(const KeyHeader& header, std::uint8_t* out);  // 26 bytes
KeyHeader DecodeKeyHeader(const std::uint8_t* in);

// Page buffer access; entries are numbered 1..m and lie stride bytes apart
// (Lk + 9 in a page buffer, 39 in an unpacked page).
class PageView {
 public:
  explicit PageView(std::uint8_t* buffer, int stride = kEntryBytes) : p_(buffer), stride_(stride) {}
  std::uint8_t* data() const { return p_; }
  int stride() const { return stride_; }
  // Bytes of that many entries.
  std::size_t Span(int entries) const {
    return static_cast<std::size_t>(entries) * static_cast<std::size_t>(stride_);
  }
  int count() const { return GetU16(p_); }
  void set_count(int m) { PutU16(p_, static_cast<std::uint16_t>(m)); }
  std::int32_t leftmost() const { return GetI32(p_ + 2); }
  void set_leftmost(std::int32_t page) { PutI32(p_ + 2, page); }
  std::uint8_t* entry(int i) const { return p_ + 6 + (i - 1) * stride_; }
  std::int32_t ref(int i) const { return GetI32(entry(i)); }
  std::int32_t child(int i) const { return GetI32(entry(i) + 4); }
  void set_child(int i, std::int32_t page) { PutI32(entry(i) + 4, page); }
  // child 0 is the leftmost child.
  std::int32_t child_of(int i) const { return i == 0 ? leftmost() : child(i); }
  std::string_view key(int i) const {
    const std::uint8_t* e = entry(i);
    return {reinterpret_cast<const char*>(e + 9), e[8]};
  }
  std::uint32_t node() const { return static_cast<std::uint32_t>(GetI32(p_ + kBufferNodeOffset)); }
  void set_node(std::uint32_t node) {
    PutI32(p_ + kBufferNodeOffset, static_cast<std::int32_t>(node));
  }

 private:
  std::uint8_t* p_;
  int stride_;
};

// One 39-byte entry.
struct Entry {
  std::uint8_t bytes[kEntryBytes];
  std::int32_t ref() const { return GetI32(bytes); }
  std::int32_t child() const { return GetI32(bytes + 4); }
  void set_child(std::int32_t page) { PutI32(bytes + 4, page); }
  std::string_view key() const { return {reinterpret_cast<const char*>(bytes + 9), bytes[8]}; }
  static Entry Make(std::string_view key, std::int32_t ref, std::int32_t child);
};

// Copies an entry of stride bytes in 16-byte pieces, so the copy is a few
// moves instead of a call; it may read and write up to 15 bytes past the
// stride. Callers copy entries in ascending order and copy the last one
// exactly, so what is overrun is the next entry (written next) or, inside an
// unpacked entry, the unused tail of its 30-byte key field.
inline void CopyEntryPieces(std::uint8_t* dst, const std::uint8_t* src, std::size_t stride) {
  for (std::size_t done = 0; done < stride; done += 16) std::memcpy(dst + done, src + done, 16);
}

// Packs the unpacked page into out (6 + m * (key_length + 9) bytes); returns the size.
std::size_t PackPage(const std::uint8_t* unpacked, int key_length, std::uint8_t* out);
// Unpacks a packed slot; false when the entry count or a key length is impossible.
bool UnpackPage(const std::uint8_t* packed, std::size_t packed_bytes, int key_length,
                std::uint8_t* unpacked);

// Key order: bytes unsigned over the shorter length, then the shorter first;
// with duplicates, equal keys by reference (signed).
inline int CompareKeys(std::string_view a, std::string_view b) {
  // Keys are short (at most 30 bytes in an index): a byte loop beats a call.
  const std::size_t n = std::min(a.size(), b.size());
  const auto* x = reinterpret_cast<const unsigned char*>(a.data());
  const auto* y = reinterpret_cast<const unsigned char*>(b.data());
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}
inline int CompareEntry(std::string_view key, std::int32_t ref, bool duplicates,
                        std::string_view entry_key, std::int32_t entry_ref) {
  const int order = CompareKeys(key, entry_key);
  if (order != 0 || !duplicates) return order;
  return ref < entry_ref ? -1 : (ref > entry_ref ? 1 : 0);
}

// File names of a set from the name it is given: blanks removed, "DATA;INDEX"
// split, extension replaced or appended.
struct SetFileNames {
  std::string data;
  std::string index;
  std::string journal;
};
SetFileNames ComposeSetNames(std::string_view set_name);
std::string WithExtension(std::string_view name, std::string_view extension);

}  // namespace store
