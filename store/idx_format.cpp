#include "store/idx_format.h"

#include <algorithm>

namespace store {

int KeyLengthOfPageSize(std::int32_t page_size) {
  if (page_size < 6 || (page_size - 6) % kMaxEntries != 0) return 0;
  const std::int32_t length = (page_size - 6) / kMaxEntries - 9;
  return length >= 1 && length <= 30 ? static_cast<int>(length) : 0;
}

std::uint16_t CheckPageSize(std::int32_t page_size) {
  if (page_size < 6 || (page_size - 6) % kMaxEntries != 0) return 10121;
  const std::int32_t length = (page_size - 6) / kMaxEntries - 9;
  if (length < 1 || length > 30) return 10120;
  return 0;
}

void EncodeDataHeader(const DataHeader& header, std::uint8_t* out) {
  PutI32(out + 0, header.first_free);
  PutI32(out + 4, header.free_count);
  PutI32(out + 8, header.allocated);
  PutI32(out + 12, header.record_length);
  PutI32(out + 16, header.key_count);
  out[20] = header.in_use ? 1 : 0;
}

DataHeader DecodeDataHeader(const std::uint8_t* in) {
  DataHeader header;
  header.first_free = GetI32(in + 0);
  header.free_count = GetI32(in + 4);
  header.allocated = GetI32(in + 8);
  header.record_length = GetI32(in + 12);
  header.key_count = in[16];
  header.in_use = in[20] == 1;
  return header;
}

void EncodeKeyHeader(const KeyHeader& header, std::uint8_t* out) {
  PutI32(out + 0, header.first_free);
  PutI32(out + 4, header.free_count);
  PutI32(out + 8, header.pages);
  PutI32(out + 12, header.page_size);
  PutI32(out + 16, header.root);
  out[20] = header.duplicates ? 1 : 0;
  out[21] = 0;
  PutI32(out + 22, header.entries);
}

KeyHeader DecodeKeyHeader(const std::uint8_t* in) {
  KeyHeader header;
  header.first_free = GetI32(in + 0);
  header.free_count = GetI32(in + 4);
  header.pages = GetI32(in + 8);
  header.page_size = GetI32(in + 12);
  header.root = GetI32(in + 16);
  header.duplicates = in[20] != 0;
  header.entries = GetI32(in + 22);
  return header;
}

Entry Entry::Make(std::string_view key, std::int32_t ref, std::int32_t child) {
  Entry entry{};
  PutI32(entry.bytes, ref);
  PutI32(entry.bytes + 4, child);
  const std::size_t length = std::min<std::size_t>(key.size(), 30);
  entry.bytes[8] = static_cast<std::uint8_t>(length);
  std::memcpy(entry.bytes + 9, key.data(), length);
  return entry;
}

std::size_t PackPage(const std::uint8_t* unpacked, int key_length, std::uint8_t* out) {
  const int entries = GetU16(unpacked);
  std::memcpy(out, unpacked, 6);
  const std::size_t stride = static_cast<std::size_t>(key_length) + 9;
  std::uint8_t* dst = out + 6;
  const std::uint8_t* src = unpacked + 6;
  for (int i = 1; i < entries; ++i, dst += stride, src += kEntryBytes)
    CopyEntryPieces(dst, src, stride);
  if (entries > 0) std::memcpy(dst, src, stride);
  return 6 + static_cast<std::size_t>(entries) * stride;
}

bool UnpackPage(const std::uint8_t* packed, std::size_t packed_bytes, int key_length,
                std::uint8_t* unpacked) {
  if (packed_bytes < 6) return false;
  const int entries = GetU16(packed);
  const std::size_t stride = static_cast<std::size_t>(key_length) + 9;
  if (entries < 1 || entries > kMaxEntries ||
      6 + static_cast<std::size_t>(entries) * stride > packed_bytes) {
    return false;
  }
  std::memcpy(unpacked, packed, 6);
  const std::uint8_t* src = packed + 6;
  std::uint8_t* dst = unpacked + 6;
  for (int i = 1; i <= entries; ++i, src += stride, dst += kEntryBytes) {
    if (src[8] > key_length) return false;
    if (i < entries) {
      CopyEntryPieces(dst, src, stride);
    } else {
      std::memcpy(dst, src, stride);
    }
  }
  return true;
}

std::string WithExtension(std::string_view name, std::string_view extension) {
  const std::size_t slash = name.find_last_of("/\\");
  const std::size_t dot = name.rfind('.');
  std::string result(name);
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    result.resize(dot);
  }
  result += '.';
  result += extension;
  return result;
}

SetFileNames ComposeSetNames(std::string_view set_name) {
  std::string cleaned;
  for (char c : set_name) {
    if (c != ' ') cleaned += c;
  }
  std::string data_name = cleaned;
  std::string index_name = cleaned;
  if (const std::size_t semi = cleaned.find(';'); semi != std::string::npos) {
    data_name = cleaned.substr(0, semi);
    index_name = cleaned.substr(semi + 1);
  }
  return {WithExtension(data_name, "DAT"), WithExtension(index_name, "IX"),
          WithExtension(data_name, "DIA")};
}

}  // namespace store
