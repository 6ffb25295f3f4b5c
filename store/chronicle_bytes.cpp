#include "store/chronicle_bytes.h"

namespace store {

std::uint8_t ByteReader::U8() {
  if (!ok_ || remaining() < 1) {
    ok_ = false;
    return 0;
  }
  return static_cast<std::uint8_t>(bytes_[pos_++]);
}

std::uint16_t ByteReader::U16() {
  std::uint16_t low = U8();
  std::uint16_t high = U8();
  return ok_ ? static_cast<std::uint16_t>(low | (high << 8)) : 0;
}

std::uint32_t ByteReader::U32() {
  std::uint32_t low = U16();
  std::uint32_t high = U16();
  return ok_ ? (low | (high << 16)) : 0;
}

std::string_view ByteReader::Bytes(std::size_t count) {
  if (!ok_ || remaining() < count) {
    ok_ = false;
    return {};
  }
  std::string_view part = bytes_.substr(pos_, count);
  pos_ += count;
  return part;
}

core::PackedDate ByteReader::Date() {
  std::string_view raw = Bytes(5);
  core::PackedDate date;
  if (!ok_) return date;
  if (!core::DecodePackedDate(reinterpret_cast<const unsigned char*>(raw.data()), &date)) {
    ok_ = false;
    return {};
  }
  return date;
}

void PutU8(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
}

void PutU16(std::string& out, std::uint32_t value) {
  PutU8(out, value);
  PutU8(out, value >> 8);
}

void PutU32(std::string& out, std::uint32_t value) {
  PutU16(out, value);
  PutU16(out, value >> 16);
}

void PutDate(std::string& out, const core::PackedDate& date) { out += core::EncodePackedDate(date); }

}  // namespace store
