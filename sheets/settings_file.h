// The settings record in a file (Palvendo.Par): read over the record at start (a
// shorter file fills only its first bytes, a missing or unreadable one leaves the
// record as it is), written whole at the end through a temporary file that is
// renamed over the old one, so a failed write never leaves half a file.
#pragma once

#include <string>

#include "sheets/settings.h"

namespace sheets {

class FileSettingsStore : public SettingsStore {
 public:
  explicit FileSettingsStore(std::string path) : path_(std::move(path)) {}
  bool Read(SettingsRecord* record) override;
  bool Write(const SettingsRecord& record) override;

 private:
  std::string path_;
};

}  // namespace sheets
