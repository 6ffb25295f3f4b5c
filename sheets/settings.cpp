#include "sheets/settings.h"

#include "core/runtime_error.h"

namespace sheets {

void ParameterFileStore::Read(SettingsRecord* record) {
  if (store::ReadPrinterSettings(directory_, record)) return;
  unread_ = true;
  failure_ = "Laufzeitfehler 100: kann " + directory_ + "Palvendo.Par nicht lesen";
  throw core::RuntimeError(100, "Palvendo.Par nicht lesbar");
}

bool ParameterFileStore::Write(const SettingsRecord& record) {
  if (unread_) return false;
  std::string error;
  if (store::WritePrinterSettings(directory_, record, &error)) return true;
  failure_ = "kann " + directory_ + "Palvendo.Par nicht schreiben (" + error + ")";
  return false;
}

}  // namespace sheets
