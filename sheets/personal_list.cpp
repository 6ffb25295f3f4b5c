// The list of recorded personal entries, by month and day, then year.
#include "core/colour_roles.h"
#include "core/key_commands.h"
#include "core/names.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "sheets/personal_data.h"
#include "store/chronicle_records.h"
#include "store/chronicle_sets.h"
#include "store/index_list.h"

namespace sheets {
namespace {

constexpr int kListKeysHelp = 14;
constexpr int kDateColumn = 5, kTextColumn = 16, kTextWidth = 59;
constexpr int kListY = 3;

void DrawEntryLine(core::Console& console, const std::string& record, int row_code) {
  store::PersonalRecord entry;
  if (!store::DecodePersonal(record, &entry)) entry = {};
  const int row = row_code + kListY;
  const std::uint8_t colour = core::ColourOf(console, core::Role::kMenuText);
  const core::Text digits = core::DateDigits(entry.date);
  if (digits.size() == 8)
    core::WriteAt(console, kDateColumn, row, colour,
                  digits.substr(0, 2) + "." + digits.substr(2, 2) + "." + digits.substr(4, 4));
  std::string text = entry.name.empty() ? entry.lines[0] : entry.name + " / " + entry.lines[0];
  if (text.size() > static_cast<std::size_t>(kTextWidth)) text.resize(kTextWidth);
  core::WriteField(console, kTextColumn, row, kTextWidth, colour, text);
}

}  // namespace

bool ChoosePersonalEntry(core::Console& console, store::IdxHandle set,
                         std::uint32_t* entry_number) {
  core::SaveScreen(console);
  core::ShowKeys(console, kListKeysHelp);
  std::string record;
  store::RecordRef ref = 0;
  std::string key;
  const int command = store::IndexList(console, "Erfasste pers\x94nliche Daten", 3, kListY, 74, 20,
                                       set, store::kDayYearKeyNumber, &record, &ref, &key,
                                       [&console](const std::string& line_record, int row_code) {
                                         DrawEntryLine(console, line_record, row_code);
                                       });
  store::PersonalRecord entry;
  const bool chosen =
      command == core::cmd::kEnter && ref != 0 && store::DecodePersonal(record, &entry);
  if (chosen) *entry_number = entry.entry_number;
  core::RestoreScreen(console);
  return chosen;
}

}  // namespace sheets
