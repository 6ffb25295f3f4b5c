#include "tools/bulk_data_file.h"

#include <algorithm>

#include "core/bytes.h"

namespace tools {
namespace {

void Put16(std::string& file, std::size_t at, std::uint32_t value) {
  core::PutU16At(core::WritableBytes(file), at, value);
}

void Put32(std::string& file, std::size_t at, std::uint32_t value) {
  core::PutU32At(core::WritableBytes(file), at, value);
}

}  // namespace

std::string LayOutVariableRecords(const std::vector<std::string>& records, std::uint32_t length,
                                  std::uint32_t key_count, std::vector<std::int32_t>* refs) {
  const std::size_t first_room = length - 6, next_room = length - 7;
  std::size_t sections = 0;
  for (const std::string& record : records)
    sections += 1 + (record.size() <= first_room
                         ? 0
                         : (record.size() - first_room + next_room - 1) / next_room);
  std::string file((sections + 1) * length, '\0');
  refs->clear();
  refs->reserve(records.size());
  std::uint32_t allocated = 0;
  for (const std::string& record : records) {
    std::uint32_t next = 0;
    if (record.size() > first_room) {
      std::size_t chunks = (record.size() - first_room + next_room - 1) / next_room;
      for (std::size_t j = chunks; j-- > 0;) {
        std::size_t offset = first_room + j * next_room;
        std::size_t n = std::min(next_room, record.size() - offset);
        std::size_t at = std::size_t{++allocated} * length;
        file[at] = 1;
        file.replace(at + 1, n, record, offset, n);
        Put16(file, at + length - 6, static_cast<std::uint32_t>(n));
        Put32(file, at + length - 4, next);
        next = allocated;
      }
    }
    std::size_t n = std::min(first_room, record.size());
    std::size_t at = std::size_t{++allocated} * length;
    file.replace(at, n, record, 0, n);
    Put16(file, at + length - 6, static_cast<std::uint32_t>(n));
    Put32(file, at + length - 4, next);
    refs->push_back(static_cast<std::int32_t>(allocated));
  }
  Put32(file, 0, 0xFFFFFFFFu);  // no free record
  Put32(file, 4, 0);
  Put32(file, 8, allocated);
  Put32(file, 12, length);
  Put32(file, 16, key_count);
  file[20] = 0;
  return file;
}

}  // namespace tools
