#include "tools/bulk_data_file.h"

#include <algorithm>

namespace tools {
namespace {

void Put16(std::string& file, std::size_t at, std::uint32_t value) {
  file[at] = static_cast<char>(value & 0xFF);
  file[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& file, std::size_t at, std::uint32_t value) {
  Put16(file, at, value & 0xFFFF);
  Put16(file, at + 2, value >> 16);
}

// Record 0 of a fresh set holding `allocated` records.
void PutHeader(std::string& file, std::uint32_t allocated, std::uint32_t length,
               std::uint32_t key_count) {
  Put32(file, 0, 0xFFFFFFFFu);  // no free record
  Put32(file, 4, 0);
  Put32(file, 8, allocated);
  Put32(file, 12, length);
  Put32(file, 16, key_count);
  file[20] = 0;
}

}  // namespace

VariableRecordWriter::~VariableRecordWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool VariableRecordWriter::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  pending_.assign(length_, '\0');  // the header's place, written at Close
  return true;
}

std::int32_t VariableRecordWriter::Add(std::string_view record) {
  const std::size_t first_room = length_ - 6, next_room = length_ - 7;
  std::uint32_t next = 0;
  auto section = [&]() {
    pending_.append(length_, '\0');
    ++allocated_;
    return pending_.size() - length_;
  };
  if (record.size() > first_room) {
    const std::size_t chunks = (record.size() - first_room + next_room - 1) / next_room;
    for (std::size_t j = chunks; j-- > 0;) {
      const std::size_t offset = first_room + j * next_room;
      const std::size_t n = std::min(next_room, record.size() - offset);
      const std::size_t at = section();
      pending_[at] = 1;
      pending_.replace(at + 1, n, record.substr(offset, n));
      Put16(pending_, at + length_ - 6, static_cast<std::uint32_t>(n));
      Put32(pending_, at + length_ - 4, next);
      next = allocated_;
    }
  }
  const std::size_t n = std::min(first_room, record.size());
  const std::size_t at = section();
  pending_.replace(at, n, record.substr(0, n));
  Put16(pending_, at + length_ - 6, static_cast<std::uint32_t>(n));
  Put32(pending_, at + length_ - 4, next);
  if (pending_.size() >= (1u << 20)) Flush();
  return static_cast<std::int32_t>(allocated_);
}

void VariableRecordWriter::Flush() {
  if (file_ == nullptr || pending_.empty()) return;
  if (std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size()) failed_ = true;
  pending_.clear();
}

bool VariableRecordWriter::Close() {
  if (file_ == nullptr) return false;
  Flush();
  std::string header(length_, '\0');
  PutHeader(header, allocated_, length_, key_count_);
  if (std::fseek(file_, 0, SEEK_SET) != 0 ||
      std::fwrite(header.data(), 1, header.size(), file_) != header.size())
    failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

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
  PutHeader(file, allocated, length, key_count);
  return file;
}

}  // namespace tools
