// Bounded reading and little-endian writing of stored records. A reader never
// runs past the end it was given: a read beyond it marks the reader failed and
// yields zeros, so a decoder checks ok() once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/dates.h"

namespace store {

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::string_view Bytes(std::size_t count);
  // A 5-byte stored date; its length byte must be 0 or 4.
  core::PackedDate Date();
  void Fail() { ok_ = false; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Inline: decoders call these for every field of every record of a scan.
inline std::uint8_t ByteReader::U8() {
  if (!ok_ || remaining() < 1) {
    ok_ = false;
    return 0;
  }
  return static_cast<std::uint8_t>(bytes_[pos_++]);
}

inline std::uint16_t ByteReader::U16() {
  std::uint16_t low = U8();
  std::uint16_t high = U8();
  return ok_ ? static_cast<std::uint16_t>(low | (high << 8)) : 0;
}

inline std::uint32_t ByteReader::U32() {
  std::uint32_t low = U16();
  std::uint32_t high = U16();
  return ok_ ? (low | (high << 16)) : 0;
}

inline std::string_view ByteReader::Bytes(std::size_t count) {
  if (!ok_ || remaining() < count) {
    ok_ = false;
    return {};
  }
  std::string_view part = bytes_.substr(pos_, count);
  pos_ += count;
  return part;
}

void PutU8(std::string& out, std::uint32_t value);
void PutU16(std::string& out, std::uint32_t value);
void PutU32(std::string& out, std::uint32_t value);
void PutDate(std::string& out, const core::PackedDate& date);

}  // namespace store
