// A data file of an indexed set written as the variable records come, so
// that they need not all be held: the file a fresh set would hold after
// adding them one after the other (the layout is store/var_records'
// LayOutVariableRecords), in a few large writes instead of one per section.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tools {

// Open, Add each record (its reference is the result), Close.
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
