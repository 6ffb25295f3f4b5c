#include "store/chronicle_bytes.h"

namespace store {

core::PackedDate ReadDate(ByteReader& reader) {
  std::string_view raw = reader.Bytes(5);
  core::PackedDate date;
  if (!reader.ok()) return date;
  if (!core::DecodePackedDate(reinterpret_cast<const unsigned char*>(raw.data()), &date)) {
    reader.Fail();
    return {};
  }
  return date;
}

void PutDate(std::string& out, const core::PackedDate& date) {
  out += core::EncodePackedDate(date);
}

}  // namespace store
