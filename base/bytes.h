// Little-endian numbers in our file formats: the one place that reads and
// writes them.
//
// ByteReader is the bounded reader every decoder uses: a read beyond the end
// it was given marks it failed and yields zeros (or an empty view), so a
// decoder reads its fields and checks ok() once. U16At/U32At read at a fixed
// offset under the same rule without moving the cursor.
//
// The Put functions append to a growing buffer; PutU16At/PutU32At overwrite
// inside a buffer and refuse an offset past its end.
//
// GetU16/GetI32/PutU16/PutI32 on raw pointers serve fixed-size buffers whose
// size the caller has already checked (page and section buffers), where a
// bounds check per field would cost in the engine's inner loops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// --- fixed-size buffers (size checked by the caller) ---

inline std::uint16_t GetU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t GetU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::int32_t GetI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(GetU32(p));
}
inline std::uint64_t GetU64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(GetU32(p)) | static_cast<std::uint64_t>(GetU32(p + 4)) << 32;
}

inline void PutU16(std::uint8_t* p, std::uint16_t value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void PutU32(std::uint8_t* p, std::uint32_t value) {
  PutU16(p, static_cast<std::uint16_t>(value));
  PutU16(p + 2, static_cast<std::uint16_t>(value >> 16));
}
inline void PutI32(std::uint8_t* p, std::int32_t value) {
  PutU32(p, static_cast<std::uint32_t>(value));
}
inline void PutU64(std::uint8_t* p, std::uint64_t value) {
  PutU32(p, static_cast<std::uint32_t>(value));
  PutU32(p + 4, static_cast<std::uint32_t>(value >> 32));
}

// --- bounded reading ---

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes)
      : data_(reinterpret_cast<const std::uint8_t*>(bytes.data())), size_(bytes.size()) {}
  explicit ByteReader(std::span<const std::uint8_t> bytes)
      : data_(bytes.data()), size_(bytes.size()) {}

  bool ok() const { return ok_; }
  std::size_t size() const { return size_; }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return size_ - pos_; }
  void Fail() { ok_ = false; }

  std::uint8_t U8() {
    if (!Has(pos_, 1)) return 0;
    return data_[pos_++];
  }
  std::uint16_t U16() {
    if (!Has(pos_, 2)) return 0;
    pos_ += 2;
    return GetU16(data_ + pos_ - 2);
  }
  std::uint32_t U32() {
    if (!Has(pos_, 4)) return 0;
    pos_ += 4;
    return GetU32(data_ + pos_ - 4);
  }
  std::string_view Bytes(std::size_t count) {
    if (!Has(pos_, count)) return {};
    pos_ += count;
    return {reinterpret_cast<const char*>(data_ + pos_ - count), count};
  }
  void Skip(std::size_t count) {
    if (Has(pos_, count)) pos_ += count;
  }
  // Moves the cursor to `at`; at most the end.
  void Seek(std::size_t at) {
    if (at > size_)
      ok_ = false;
    else
      pos_ = at;
  }

  // Reads at a fixed offset; the cursor stays where it is.
  std::uint8_t U8At(std::size_t at) { return Has(at, 1) ? data_[at] : 0; }
  std::uint16_t U16At(std::size_t at) { return Has(at, 2) ? GetU16(data_ + at) : 0; }
  std::uint32_t U32At(std::size_t at) { return Has(at, 4) ? GetU32(data_ + at) : 0; }

 private:
  bool Has(std::size_t at, std::size_t count) {
    if (ok_ && at <= size_ && count <= size_ - at) return true;
    ok_ = false;
    return false;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// --- writing ---

// Appends the low 8, 16 or 32 bits of value.
inline void PutU8(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
}
inline void PutU16(std::string& out, std::uint32_t value) {
  PutU8(out, value);
  PutU8(out, value >> 8);
}
inline void PutU32(std::string& out, std::uint32_t value) {
  PutU16(out, value);
  PutU16(out, value >> 16);
}
inline void PutU8(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}
inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU8(out, value);
  PutU8(out, value >> 8);
}
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, value);
  PutU16(out, value >> 16);
}

// Overwrites the low 16 or 32 bits of value at `at`; false (nothing written)
// when the field does not fit inside bytes.
inline bool PutU16At(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  if (at > bytes.size() || bytes.size() - at < 2) return false;
  PutU16(bytes.data() + at, static_cast<std::uint16_t>(value));
  return true;
}
inline bool PutU32At(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  if (at > bytes.size() || bytes.size() - at < 4) return false;
  PutU32(bytes.data() + at, value);
  return true;
}
// A string's bytes as the span the functions above take.
inline std::span<std::uint8_t> WritableBytes(std::string& bytes) {
  return {reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace base
