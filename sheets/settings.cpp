#include "sheets/settings.h"

#include "core/runtime_error.h"

namespace sheets {

void ParameterFileStore::Read(SettingsRecord* record) {
  if (store::ReadPrinterSettings(directory_, record)) return;
  unread_ = true;
  throw core::RuntimeError(100, "Palvendo.Par nicht lesbar");
}

bool ParameterFileStore::Write(const SettingsRecord& record) {
  return !unread_ && store::WritePrinterSettings(directory_, record);
}

}  // namespace sheets
