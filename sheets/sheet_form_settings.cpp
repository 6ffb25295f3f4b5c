#include "sheets/sheet_form_settings.h"

#include <cstdint>

namespace sheets {

std::vector<int> ChoicesFromSettings(const SheetForm& form, const SettingsRecord& settings) {
  std::vector<int> choices(form.lines.size(), 0);
  for (std::size_t i = 0; i < form.lines.size(); ++i) {
    const FormLine& line = form.lines[i];
    if (line.type != FieldType::kChoice) continue;
    const std::uint8_t stored = settings[line.setting];
    const int count = static_cast<int>(line.choices->size());
    choices[i] =
        line.stored_as == StoredAs::kYesNo ? (stored ? 0 : 1) : (stored < count ? stored : 0);
  }
  return choices;
}

void StoreChoices(const SheetForm& form, const std::vector<int>& choices,
                  SettingsRecord& settings) {
  for (std::size_t i = 0; i < form.lines.size(); ++i) {
    const FormLine& line = form.lines[i];
    if (line.type != FieldType::kChoice) continue;
    settings[line.setting] = line.stored_as == StoredAs::kYesNo
                                 ? static_cast<std::uint8_t>(choices[i] == 0 ? 1 : 0)
                                 : static_cast<std::uint8_t>(choices[i]);
  }
}

}  // namespace sheets
