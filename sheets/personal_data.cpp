// The entry form of the personal data: the field loop and its commands.
#include "sheets/personal_data.h"

#include <algorithm>
#include <string>

#include "core/colour_roles.h"
#include "core/edit_date.h"
#include "core/edit_field.h"
#include "core/key_commands.h"
#include "core/keys.h"
#include "core/names.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "sheets/help_hook.h"
#include "sheets/personal_set.h"
#include "store/chronicle_records.h"
#include "store/chronicle_sets.h"
#include "store/personal_entries.h"

namespace sheets {
namespace {

using core::ColourOf;
using core::Role;
namespace cmd = core::cmd;

constexpr int kValueColumn = 17, kLabelColumn = 4;
constexpr int kNumberRow = 9, kDateRow = 11, kNameRow = 13, kFirstLineRow = 15;
constexpr int kNumberWidth = 4, kNameWidth = 30, kLineWidth = 59;
constexpr int kShiftF3 = cmd::kShiftF1 + 2, kF2 = cmd::kF1 + 1, kF5 = cmd::kF1 + 4;

// Messages and key helps of the status line.
constexpr int kInvalidDate = 4, kMandatory = 5, kNewEntry = 8, kFound = 9, kDeleted = 10;
constexpr int kStored = 11, kCannotDelete = 12, kNumberTooHigh = 13, kNotStored = 18;
constexpr int kNumberGiven = 19, kChangedElsewhere = 20, kDeletedElsewhere = 21;
constexpr int kNumberKeys = 12, kDeleteKeys = 13;

const core::ExitSet kFieldExits = {cmd::kUp, cmd::kDown, cmd::kEnter, cmd::kEsc,   cmd::kF1,
                                   kF2,      kF5,        kShiftF3,    cmd::kCtrlF1};

bool Moves(int command) {
  return command == cmd::kEnter || command == cmd::kDown;
}

class PersonalForm {
 public:
  PersonalForm(core::Console& console, PersonalSet& set) : console_(console), set_(set) {}

  void Run() {
    core::SaveScreen(console_);
    core::ShowKeys(console_, 0);
    core::ShowMessage(console_, 0);
    DrawWindow();
    Clear(false);
    int first_field = 1;
    while (!leave_) {
      if (!FieldLoop(first_field)) break;
      entry_.entry_number = static_cast<std::uint32_t>(number_);
      int outcome = kNotStored;
      const bool stored = set_.Write([&](store::IdxHandle set) {
        outcome = CheckAgainstStored(set);
        if (outcome == kNumberGiven) entry_.entry_number = store::NextEntryNumber(set);
        if (outcome != kStored && outcome != kNumberGiven) return false;
        if (store::StorePersonalEntry(set, entry_)) return true;
        outcome = kNotStored;
        return false;
      });
      if (stored) {
        const std::uint32_t given = entry_.entry_number;
        Clear(false);
        if (outcome == kNumberGiven) {
          core::ShowMessage(console_, kNumberGiven, std::to_string(given));
        } else {
          core::ShowMessage(console_, kStored);
        }
        first_field = 1;
      } else {
        // The form keeps what was typed, so the user can try again.
        entry_.entry_number = static_cast<std::uint32_t>(number_);
        core::ShowMessage(console_, outcome);
        first_field = 2;
      }
    }
    core::RestoreScreen(console_);
  }

 private:
  // Under the write lock, before a store or delete: what the set holds under
  // the form's number now, against what the form loaded. kStored when the
  // change may go ahead as typed; kNumberGiven when a new entry's number was
  // taken by another program meanwhile; kChangedElsewhere or
  // kDeletedElsewhere when the entry the form loaded is no longer as it was
  // (what the set holds now becomes the form's base, so a second try goes
  // ahead); kNotStored when the set could not be read.
  int CheckAgainstStored(store::IdxHandle set) {
    store::RecordRef ref = 0;
    store::IdxFindExact(set, store::kEntryNumberKey, ref,
                        core::LongKey(static_cast<std::uint32_t>(number_)));
    const bool there = store::IdxOk();
    if (!there && store::IdxError() != store::err::kExactNotFound) return kNotStored;
    if (new_entry_) return there ? kNumberGiven : kStored;
    if (!there) {
      new_entry_ = true;
      return kDeletedElsewhere;
    }
    store::PersonalRecord now;
    if (!store::ReadPersonalEntry(set, ref, &now)) return kNotStored;
    if (store::EncodePersonal(now) == store::EncodePersonal(loaded_)) return kStored;
    loaded_ = now;
    return kChangedElsewhere;
  }

  void DrawWindow() {
    core::OpenDialogFrame(console_, "Pers\x94nliche Daten eingeben", 2, 5, 76, 15);
    const std::uint8_t label = ColourOf(console_, Role::kDialogLabel);
    core::WriteAt(console_, kLabelColumn, kNumberRow, label, "Eintrag Nr.");
    core::WriteAt(console_, kLabelColumn, kDateRow, label, "Datum");
    core::WriteAt(console_, kLabelColumn, kNameRow, label, "Name/Titel");
    core::WriteAt(console_, kLabelColumn, kFirstLineRow, label, "Text");
  }

  void Clear(bool keep_number) {
    entry_ = {};
    if (!keep_number) number_ = 0;
    const std::uint8_t value = ColourOf(console_, Role::kFieldValue);
    core::WriteAt(console_, kValueColumn, kNumberRow, value, std::string(kNumberWidth, '_'));
    core::WriteAt(console_, kValueColumn, kDateRow, value, std::string(8, '_') + "  ");
    core::WriteAt(console_, kValueColumn, kNameRow, value, std::string(kNameWidth, '_'));
    for (int line = 0; line < 3; ++line)
      core::WriteAt(console_, kValueColumn, kFirstLineRow + line, value,
                    std::string(kLineWidth, '_'));
    if (keep_number) ShowNumber();
  }

  void ShowNumber() {
    core::WriteNumber(console_, kValueColumn, kNumberRow, ColourOf(console_, Role::kFieldValue),
                      number_, kNumberWidth, true);
  }

  void Show() {
    const std::uint8_t value = ColourOf(console_, Role::kFieldValue);
    ShowNumber();
    const core::Text digits = core::DateDigits(entry_.date);
    if (digits.size() == 8)
      core::WriteAt(console_, kValueColumn, kDateRow, value,
                    digits.substr(0, 2) + "." + digits.substr(2, 2) + "." + digits.substr(4, 4));
    core::WriteField(console_, kValueColumn, kNameRow, kNameWidth, value, entry_.name);
    for (int line = 0; line < 3; ++line)
      core::WriteField(console_, kValueColumn, kFirstLineRow + line, kLineWidth, value,
                       entry_.lines[static_cast<std::size_t>(line)]);
  }

  void Load() {
    store::RecordRef ref = 0;
    store::PersonalRecord found;
    if (store::FindPersonalEntry(set_.Handle(), static_cast<std::uint32_t>(number_), &ref,
                                 &found)) {
      entry_ = found;
      loaded_ = found;
      core::ShowMessage(console_, kFound);
      new_entry_ = false;
      Show();
      return;
    }
    core::ShowMessage(console_, kNewEntry);
    Clear(true);
    new_entry_ = true;
  }

  // F2: a new entry under the next free number. Another program may take
  // that number before the store; the entry then gets the next one there
  // (kNumberGiven). What it stored under the number is never loaded here, so
  // the form's typing can never replace it.
  void StartNewEntry() {
    number_ = static_cast<std::int32_t>(store::NextEntryNumber(set_.Handle()));
    core::ShowMessage(console_, kNewEntry);
    Clear(true);
    new_entry_ = true;
  }

  void Delete() {
    const std::string number_key = core::LongKey(static_cast<std::uint32_t>(number_));
    store::PersonalRecord stored;
    {
      const ReadingHandle set = set_.Handle();  // the key and its record read together
      store::RecordRef ref = 0;
      store::IdxFindExact(set, store::kEntryNumberKey, ref, number_key);
      if (!store::IdxOk()) return;
      if (!store::ReadPersonalEntry(set, ref, &stored)) {
        core::ShowMessage(console_, kCannotDelete);
        return;
      }
    }
    // An entry the form did not load (another program stored it under this
    // number meanwhile) is not deleted unseen.
    if (new_entry_) {
      loaded_ = stored;
      new_entry_ = false;
      core::ShowMessage(console_, kChangedElsewhere);
      return;
    }
    int outcome = kCannotDelete;
    const bool deleted = set_.Write([&](store::IdxHandle set) {
      outcome = CheckAgainstStored(set);
      if (outcome != kStored) return false;
      store::DeletePersonalEntry(set, static_cast<std::uint32_t>(number_));
      if (store::IdxOk()) return true;
      outcome = kCannotDelete;
      return false;
    });
    if (!deleted) {
      core::ShowMessage(console_,
                        outcome == kNotStored || outcome == kStored ? kCannotDelete : outcome);
      return;
    }
    core::ShowMessage(console_, kDeleted);
    Clear(false);
  }

  int EditNumber() {
    core::ShowKeys(console_, kNumberKeys);
    int command =
        core::EditLong(console_, number_, kNumberWidth, kValueColumn, kNumberRow, kFieldExits);
    core::ShowMessage(console_, 0);
    if (!Moves(command)) return command;
    if (number_ == 0) return kF5;
    const std::uint32_t next = store::NextEntryNumber(set_.Handle());
    if (number_ < 0 || static_cast<std::uint32_t>(number_) > next) {
      core::ShowMessage(console_, kNumberTooHigh);
      number_ = static_cast<std::int32_t>(next);
      Clear(true);
      new_entry_ = true;
    } else {
      Load();
    }
    return command;
  }

  int EditDateField() {
    core::ShowKeys(console_, new_entry_ ? 0 : kDeleteKeys);
    for (;;) {
      const int command =
          core::EditDate(console_, entry_.date, kValueColumn, kDateRow, kFieldExits);
      if (!Moves(command)) return command;
      if (entry_.date.empty()) {
        core::ShowMessage(console_, kMandatory);
      } else if (!core::IsValidDate(entry_.date, true)) {
        core::ShowMessage(console_, kInvalidDate);
      } else {
        return command;
      }
    }
  }

  int EditLine(int line) {
    auto& text = entry_.lines[static_cast<std::size_t>(line)];
    for (;;) {
      const int command = core::EditText(console_, text, kLineWidth, kValueColumn,
                                         kFirstLineRow + line, false, kFieldExits);
      if (line == 0 && Moves(command) && entry_.name.empty() && text.empty()) {
        core::ShowMessage(console_, kMandatory);
        continue;
      }
      return command;
    }
  }

  int Edit(int field) {
    switch (field) {
      case 1:
        return EditNumber();
      case 2:
        return EditDateField();
      case 3:
        return core::EditText(console_, entry_.name, kNameWidth, kValueColumn, kNameRow, false,
                              kFieldExits);
      default:
        return EditLine(field - 4);
    }
  }

  static int HelpTopic(int field) { return field <= 3 ? 50 + field : 54; }

  // False when the loop ended with Esc; true when Enter on field 6 finished it.
  bool FieldLoop(int field) {
    for (;;) {
      const int command = Edit(field);
      switch (command) {
        case cmd::kUp:
          field = std::max(1, field - 1);
          break;
        case cmd::kDown:
          field = std::min(6, field + 1);
          break;
        case cmd::kEnter:
          if (field == 6) return true;
          ++field;
          break;
        case cmd::kEsc:
          leave_ = true;
          return false;
        case cmd::kF1:
          ShowHelpTopic(HelpTopic(field));
          break;
        case cmd::kCtrlF1:
          ShowHelpTopic(0);
          break;
        case kF2:
          if (field != 1) break;
          StartNewEntry();
          field = 2;
          break;
        case kF5: {
          if (field != 1) break;
          std::uint32_t chosen = 0;
          // The list waits for the user: it reads without holding the lock.
          const store::IdxHandle set = set_.Handle();
          if (ChoosePersonalEntry(console_, set, &chosen)) {
            number_ = static_cast<std::int32_t>(chosen);
            Load();
            field = 2;
          }
          break;
        }
        case kShiftF3:
          if (field == 1) break;
          if (Exists()) {
            Delete();
            field = 1;
          }
          break;
        default:
          break;
      }
    }
  }

  bool Exists() {
    if (number_ <= 0) return false;
    store::RecordRef ref = 0;
    store::IdxFindExact(set_.Handle(), store::kEntryNumberKey, ref,
                        core::LongKey(static_cast<std::uint32_t>(number_)));
    return store::IdxOk();
  }

  core::Console& console_;
  PersonalSet& set_;
  store::PersonalRecord entry_;
  store::PersonalRecord loaded_;  // the entry as the set held it when loaded
  std::int32_t number_ = 0;
  bool new_entry_ = true;
  bool leave_ = false;
};

}  // namespace

void EditPersonalData(core::Console& console, PersonalSet& set) {
  PersonalForm form(console, set);
  form.Run();
}

}  // namespace sheets
