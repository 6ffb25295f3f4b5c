#include <algorithm>
#include <cstring>

#include "base/bytes.h"
#include "store/idx_format.h"
#include "store/var_records.h"

namespace store {

void EncodeVarSection(std::span<std::uint8_t> section, bool continuation,
                      std::span<const std::uint8_t> chunk, RecordRef next) {
  const std::size_t length = section.size();
  std::memset(section.data(), 0, length);
  const std::size_t start = continuation ? 1 : 0;
  if (continuation) section[0] = 1;
  if (!chunk.empty()) std::memcpy(section.data() + start, chunk.data(), chunk.size());
  base::PutU16(section.data() + length - 6, static_cast<std::uint16_t>(chunk.size()));
  base::PutI32(section.data() + length - 4, next);
}

RecordRef AppendVarRecord(std::string& out, std::uint32_t length, std::uint32_t& allocated,
                          std::string_view record) {
  const std::size_t first_room = length - 6, next_room = length - 7;
  auto section = [&](bool continuation, std::size_t offset, std::size_t n, RecordRef next) {
    out.append(length, '\0');
    ++allocated;
    const std::span<std::uint8_t> bytes = base::WritableBytes(out).last(length);
    EncodeVarSection(bytes, continuation,
                     {reinterpret_cast<const std::uint8_t*>(record.data()) + offset, n}, next);
    return static_cast<RecordRef>(allocated);
  };
  RecordRef next = 0;
  if (record.size() > first_room) {
    const std::size_t chunks = (record.size() - first_room + next_room - 1) / next_room;
    for (std::size_t j = chunks; j-- > 0;) {
      const std::size_t offset = first_room + j * next_room;
      next = section(true, offset, std::min(next_room, record.size() - offset), next);
    }
  }
  return section(false, 0, std::min(first_room, record.size()), next);
}

std::string FreshDataHeader(std::uint32_t allocated, std::uint32_t length,
                            std::uint32_t key_count) {
  std::string bytes(length, '\0');
  DataHeader header;
  header.allocated = static_cast<std::int32_t>(allocated);
  header.record_length = static_cast<std::int32_t>(length);
  header.key_count = static_cast<int>(key_count);
  EncodeDataHeader(header, base::WritableBytes(bytes).data());
  return bytes;
}

std::string LayOutVariableRecords(const std::vector<std::string>& records, std::uint32_t length,
                                  std::uint32_t key_count, std::vector<RecordRef>* refs) {
  std::string file(length, '\0');
  refs->clear();
  refs->reserve(records.size());
  std::uint32_t allocated = 0;
  for (const std::string& record : records)
    refs->push_back(AppendVarRecord(file, length, allocated, record));
  file.replace(0, length, FreshDataHeader(allocated, length, key_count));
  return file;
}

bool ReadRawVarRecord(std::string_view file, std::size_t length, std::uint32_t records,
                      std::uint32_t first, const std::vector<char>& taken, RawVarRecord* out) {
  out->first = static_cast<RecordRef>(first);
  out->data.clear();
  out->sections.clear();
  std::uint32_t at = first;
  bool is_first = true;
  while (at != 0) {
    if (at > records || (at < taken.size() && taken[at]) ||
        std::find(out->sections.begin(), out->sections.end(), at) != out->sections.end())
      return false;
    const std::size_t base = std::size_t{at} * length;
    if (base > file.size() || file.size() - base < length) return false;
    const auto* section = reinterpret_cast<const std::uint8_t*>(file.data()) + base;
    const bool continuation = section[0] == 1;
    const VarSectionLinks links = DecodeVarSection(section, length);
    const std::size_t count = links.count;
    const auto next = static_cast<std::uint32_t>(links.next);
    if (continuation == is_first) return false;
    const std::size_t room = is_first ? length - 6 : length - 7;
    if (count > room || (is_first && count == 0)) return false;
    out->data.append(file.substr(base + (is_first ? 0 : 1), count));
    out->sections.push_back(at);
    if (out->data.size() > kVarMaxRecordBytes) return false;
    at = next;
    is_first = false;
  }
  return true;
}

}  // namespace store
