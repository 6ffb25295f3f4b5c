// The sheet printer's settings record (512 bytes, kept in memory for the whole
// run, stored in Palvendo.Par) as far as the menus and colours use it, and the
// seam through which it is read at start and written at the end.
//
//   offset  size  content
//   0       27    colour table: the attributes of the 27 colour roles
//   27-52   ...   printer, fonts, port and sheet options (their own units)
//   29, 37  1     reserved, written as 0
#pragma once

#include <array>
#include <cstdint>

namespace sheets {

constexpr std::size_t kSettingsBytes = 512;
using SettingsRecord = std::array<std::uint8_t, kSettingsBytes>;

// The record of a first start: colour scheme "Color" on a colour adapter,
// "Monochrom" otherwise, and the defaults of every other setting.
SettingsRecord DefaultSettings(bool colour_adapter);

// Where the record lives between runs.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Reads the stored record over *record (a short file fills only its first
  // bytes); false, with *record untouched, when there is none.
  virtual bool Read(SettingsRecord* record) = 0;
  // Writes the record (bytes 29 and 37 as 0); false when that failed.
  virtual bool Write(const SettingsRecord& record) = 0;
};

// A store in memory, for tests and for runs that must not touch the disk.
class MemorySettingsStore : public SettingsStore {
 public:
  bool Read(SettingsRecord* record) override;
  bool Write(const SettingsRecord& record) override;
  bool has_record = false;
  bool fail_writes = false;
  SettingsRecord stored{};
  int writes = 0;
};

}  // namespace sheets
