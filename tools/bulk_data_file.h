// The data file of an indexed set laid out in memory in one piece, as a
// fresh set would hold it after adding the given variable records one after
// the other: the chronicle builder writes a whole set with one write instead
// of one per section.
//
// Data file: record 0 is the header (first free record -1, 0 free records,
// records allocated, record length L, key count K, in-use mark 0, the rest of
// record 0 zero); records 1, 2, ... follow, L bytes each.
// A variable record of n bytes takes, when n > L - 6, c = ceil((n - (L - 6)) /
// (L - 7)) continuation sections, numbered from the last chunk to the first,
// then its first section, whose number is the record's reference:
//   first section:        0..L-7 data, L-6 count (16 bits), L-4 next (32 bits)
//   continuation section: 0 = 1, 1..L-7 data, L-6 count, L-4 next (0 = last)
// Unused bytes of a section are zero.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The file's bytes; refs receives each record's reference, in order.
std::string LayOutVariableRecords(const std::vector<std::string>& records, std::uint32_t length,
                                  std::uint32_t key_count, std::vector<std::int32_t>* refs);

// The same layout written to a file as the records come, so that they need
// not all be held: Open, Add each record (its reference is the result), Close.
class VariableRecordWriter {
 public:
  VariableRecordWriter(std::uint32_t length, std::uint32_t key_count)
      : length_(length), key_count_(key_count) {}
  ~VariableRecordWriter();
  bool Open(const std::string& path);
  std::int32_t Add(std::string_view record);
  // Writes the header; false when any write failed.
  bool Close();

 private:
  void Flush();
  std::uint32_t length_, key_count_;
  std::uint32_t allocated_ = 0;
  std::FILE* file_ = nullptr;
  std::string pending_;  // sections not yet written
  bool failed_ = false;
};

}  // namespace tools
