#include "sheets/sheet_dialog.h"

#include <algorithm>
#include <cstdio>

#include "core/colour_roles.h"
#include "core/edit_field.h"
#include "core/key_commands.h"
#include "core/names.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "sheets/help_hook.h"

namespace sheets {

namespace cmd = core::cmd;
using core::ColourOf;
using core::Role;

core::KeyResult DialogKey(int line, int lines, int command) {
  switch (command) {
    case cmd::kUp:
      return {core::KeyAction::kMove, std::max(1, line - 1)};
    case cmd::kDown:
      return {core::KeyAction::kMove, std::min(lines, line + 1)};
    case cmd::kEnter:
      if (line >= lines) return {core::KeyAction::kPrint, line};
      return {core::KeyAction::kMove, line + 1};
    case cmd::kEsc:
      return {core::KeyAction::kLeave, line};
    case cmd::kF1:
      return {core::KeyAction::kHelp, line};
    case cmd::kCtrlF1:
      return {core::KeyAction::kHelpIndex, line};
    default:
      return {core::KeyAction::kNone, line};
  }
}

int CheckDateField(const core::PackedDate& date) {
  if (date.empty()) return 5;
  return core::IsValidDate(date, true) ? 0 : 4;
}

int CheckDayMonthField(const core::DayMonth& day_month) {
  if (day_month.month == 0 && day_month.day == 0) return 5;
  return core::IsValidDate(core::PackedDate::Of(1988, day_month.month, day_month.day), true) ? 0
                                                                                             : 4;
}

namespace {

const core::ExitSet kExits = {cmd::kUp, cmd::kDown, cmd::kEnter, cmd::kEsc, cmd::kF1, cmd::kCtrlF1};

std::size_t ChoiceWidth(const DialogLine& line) {
  std::size_t width = 0;
  for (std::string_view c : line.choices) width = std::max(width, c.size());
  return width;
}

void ShowValue(core::Console& console, const DialogLine& line, Role role) {
  const std::uint8_t colour = ColourOf(console, role);
  switch (line.type) {
    case FieldType::kDayMonth:
      if (line.day_month->month == 0) {
        core::WriteAt(console, line.field_column, line.row, colour, "____");
      } else {
        char shown[8];
        std::snprintf(shown, sizeof shown, "%02d.%02d", line.day_month->day, line.day_month->month);
        core::WriteAt(console, line.field_column, line.row, colour, shown);
      }
      break;
    case FieldType::kDate:
      core::WriteAt(console, line.field_column, line.row, colour, core::DateText(*line.date));
      break;
    case FieldType::kText:
      core::WriteField(console, line.field_column, line.row, line.max_length, colour, *line.text);
      break;
    case FieldType::kWord:
      // Right-aligned as EditWord leaves it, so the number stands against
      // whatever follows its gap (the point of "66. Geburtstag").
      core::WriteNumber(console, line.field_column, line.row, colour, *line.word, line.max_length,
                        false);
      break;
    case FieldType::kChoice: {
      const int count = static_cast<int>(line.choices.size());
      const int value = *line.choice >= 0 && *line.choice < count ? *line.choice : 0;
      core::WriteField(console, line.field_column, line.row, static_cast<int>(ChoiceWidth(line)),
                       colour, line.choices[static_cast<std::size_t>(value)]);
      break;
    }
  }
}

// Edits one field; gives the command that ended it.
int EditLine(core::Console& console, DialogLine& line) {
  switch (line.type) {
    case FieldType::kDayMonth:
      return core::EditDayMonth(console, *line.day_month, line.field_column, line.row, kExits);
    case FieldType::kDate:
      return core::EditDate(console, *line.date, line.field_column, line.row, kExits);
    case FieldType::kText:
      return core::EditText(console, *line.text, line.max_length, line.field_column, line.row,
                            false, kExits);
    case FieldType::kWord:
      return core::EditWord(console, *line.word, line.max_length, line.field_column, line.row,
                            kExits);
    case FieldType::kChoice:
      break;
  }
  core::ShowKeys(console, 8);
  const int count = static_cast<int>(line.choices.size());
  for (;;) {
    ShowValue(console, line, Role::kActiveField);
    const core::Command command = core::ReadCommand(console);
    if (kExits.count(command.code)) {
      ShowValue(console, line, Role::kFieldValue);
      return command.code;
    }
    if (command.code == cmd::kChar && command.character == ' ')
      *line.choice = (*line.choice + 1) % count;
  }
}

// 0 when the field may be left after `command`.
int CheckLine(const DialogLine& line, int command) {
  const bool checked = command == cmd::kEnter || (line.check_on_down && command == cmd::kDown);
  if (!line.required || !checked) return 0;
  if (line.type == FieldType::kDayMonth) return CheckDayMonthField(*line.day_month);
  if (line.type == FieldType::kDate) return CheckDateField(*line.date);
  if (line.type == FieldType::kWord) return *line.word == 0 ? 5 : 0;
  return 0;
}

void DrawDialog(core::Console& console, const DialogFrame& frame,
                const std::vector<DialogLine>& lines) {
  core::OpenDialogFrame(console, frame.title, frame.column, frame.row, frame.width, frame.height);
  for (const DialogLine& line : lines) {
    core::WriteAt(console, frame.column + 2, line.row, ColourOf(console, Role::kDialogLabel),
                  line.label);
    ShowValue(console, line, Role::kFieldValue);
  }
}

}  // namespace

void RunSheetDialog(core::Console& console, const DialogFrame& frame,
                    std::vector<DialogLine>& lines, const std::function<void()>& print) {
  core::SaveScreen(console);
  core::ShowKeys(console, 0);
  core::ShowMessage(console, 0);
  DrawDialog(console, frame, lines);
  const int count = static_cast<int>(lines.size());
  int current = 1;
  for (;;) {
    DialogLine& line = lines[static_cast<std::size_t>(current - 1)];
    if (line.type != FieldType::kChoice) core::ShowKeys(console, 0);
    const int command = EditLine(console, line);
    const int message = CheckLine(line, command);
    if (message != 0) {
      core::ShowMessage(console, message);
      continue;
    }
    core::ShowMessage(console, 0);
    const core::KeyResult step = DialogKey(current, count, command);
    current = step.target;
    if (step.action == core::KeyAction::kLeave) break;
    if (step.action == core::KeyAction::kHelp) ShowHelpTopic(line.help_topic);
    if (step.action == core::KeyAction::kHelpIndex) ShowHelpTopic(0);
    if (step.action == core::KeyAction::kPrint) {
      // The print's outcome stays on the message line; the next field left
      // clears it.
      print();
      core::FlushKeyboard(console);
      core::ShowKeys(console, 0);
    }
  }
  core::RestoreScreen(console);
}

}  // namespace sheets
