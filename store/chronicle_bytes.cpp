#include "store/chronicle_bytes.h"

namespace store {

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
