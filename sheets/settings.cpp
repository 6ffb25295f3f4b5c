#include "sheets/settings.h"

#include "sheets/colours.h"

namespace sheets {

SettingsRecord DefaultSettings(bool colour_adapter) {
  SettingsRecord record{};
  const core::ColourTable& scheme = SchemeColours(colour_adapter ? Scheme::kColor : Scheme::kMonochrom);
  for (std::size_t i = 0; i < scheme.size(); ++i) record[i] = scheme[i];
  struct Default {
    std::size_t offset;
    std::uint8_t value;
  };
  // Birth sheet font Gothic, 2400 baud, form feed after text, the daily sheet's
  // lists on, name patrons "Nur komplette", birthday sheet font Gothic and
  // "Bisheriges Leben", unidirectional printing.
  constexpr Default kDefaults[] = {{28, 2}, {35, 5}, {36, 1}, {39, 1}, {40, 1}, {41, 1}, {42, 1},
                                   {43, 1}, {45, 2}, {46, 1}, {47, 1}, {51, 1}};
  for (const Default& d : kDefaults) record[d.offset] = d.value;
  return record;
}

bool MemorySettingsStore::Read(SettingsRecord* record) {
  if (!has_record) return false;
  *record = stored;
  return true;
}

bool MemorySettingsStore::Write(const SettingsRecord& record) {
  ++writes;
  if (fail_writes) return false;
  stored = record;
  stored[29] = 0;
  stored[37] = 0;
  has_record = true;
  return true;
}

}  // namespace sheets
