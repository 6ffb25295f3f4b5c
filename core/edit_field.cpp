#include "core/edit_field.h"

#include <charconv>
#include <limits>
#include <string>

#include "base/cp437.h"
#include "core/colour_roles.h"
#include "core/console.h"
#include "core/key_commands.h"
#include "core/screen_cursor.h"
#include "core/screen_write.h"
#include "core/signals.h"

namespace core {
namespace {

bool IsNumberKind(FieldKind kind) {
  return kind == FieldKind::kNumeric || kind == FieldKind::kWord || kind == FieldKind::kLong ||
         kind == FieldKind::kDate;
}

// The state of one editing run; positions are 1-based as on the screen.
struct Editor {
  Console& console;
  Text work;
  Text original;
  FieldKind kind;
  std::size_t max_length;
  std::size_t p = 1;
  bool insert = false;
  bool command_seen = false;

  bool BlankAt(std::size_t position) const {
    return position > work.size() || work[position - 1] == ' ';
  }

  // A character the field accepts; refused ones (a blank or "-" past the first
  // position of a number) are dropped.
  void Character(std::uint8_t c, bool upper_case) {
    bool blank_or_minus = c == ' ' || c == '-';
    if ((kind == FieldKind::kNumeric || kind == FieldKind::kLong) && c == ' ' && p != 1) return;
    if ((kind == FieldKind::kWord || kind == FieldKind::kDate) && blank_or_minus && p != 1) return;
    if (upper_case) c = base::Cp437Capital(c);
    if (IsNumberKind(kind)) {
      if (c == ',') c = '.';
      if (c == 'O' || c == 'o') c = '0';
      if (c == 'L' || c == 'l') c = '1';
      if (c == ' ' && p == 1) {
        work.clear();
        return;
      }
    }
    char typed = static_cast<char>(c);
    if (!insert) {
      if (!command_seen && p == 1) work.clear();
      if (p == work.size() + 1)
        work.push_back(typed);
      else
        work[p - 1] = typed;
      if (p < max_length) ++p;
      return;
    }
    if (work.size() >= max_length) {
      ShortBeep(console.speaker());  // the field is full
      return;
    }
    work.insert(work.begin() + static_cast<std::ptrdiff_t>(p - 1), typed);
    if (p < max_length) ++p;
  }

  void CtrlLeft() {
    if (p > 2)
      p -= 2;
    else if (p == 2)
      p = 1;
    while (p > 1 && !BlankAt(p)) --p;
    if (p != 1) ++p;
  }

  void CtrlRight() {
    while (p < work.size() && !BlankAt(p)) ++p;
    if (p < max_length && p <= work.size()) ++p;
  }

  // Step 7: true when the command ends the editing.
  bool Command(int code, const ExitSet& exit_set) {
    command_seen = true;
    switch (code) {
      case cmd::kLeft:
        if (p > 1) --p;
        return false;
      case cmd::kRight:
        if (p < max_length && p <= work.size()) ++p;
        return false;
      case cmd::kHome:
        p = 1;
        return false;
      case cmd::kEnd:
        p = std::min(work.size() + 1, max_length);
        return false;
      case cmd::kDel:
        if (p <= work.size()) work.erase(p - 1, 1);
        return false;
      case cmd::kBackspace:
        if (p > 1) {
          work.erase(p - 2, 1);
          --p;
        }
        return false;
      case cmd::kCtrlEnd:
        if (p <= work.size()) work.erase(p - 1);
        return false;
      case cmd::kCtrlL:
        work.clear();
        p = 1;
        return false;
      case cmd::kCtrlW:
        work = original;
        p = 1;
        return false;
      case cmd::kIns:
        insert = !insert;
        if (insert)
          InsertCursor(console);
        else
          NormalCursor(console);
        return false;
      case cmd::kCtrlLeft:
        CtrlLeft();
        return false;
      case cmd::kCtrlRight:
        CtrlRight();
        return false;
      default:
        break;
    }
    if (exit_set.count(code)) return true;
    ErrorBeep(console.speaker());
    return false;
  }

  void Draw(int column, int row) const {
    Text shown = work;
    shown.resize(max_length, '_');
    WriteAt(console, column, row, ColourOf(console, Role::kActiveField), shown);
    std::size_t at = p > max_length ? p - 1 : p;
    GotoCell(console, column + static_cast<int>(at) - 1, row);
  }
};

bool IsCharacterKey(platform::Keystroke key) {
  return key.ascii != 0 && !(key.ascii == 0xE0 && key.scan != 0);
}

}  // namespace

bool FieldAccepts(FieldKind kind, std::uint8_t c) {
  switch (kind) {
    case FieldKind::kText:
      return c == 0x15 || c >= 0x20;
    case FieldKind::kNumeric:
    case FieldKind::kWord:
    case FieldKind::kLong:
    case FieldKind::kDate:
      return (c >= '0' && c <= '9') || c == ' ' || c == ',' || c == '-' || c == '.' || c == 'L' ||
             c == 'O' || c == 'l' || c == 'o';
    case FieldKind::kPath:
      return (c >= '0' && c <= '9') || c == ':' || (c >= 'A' && c <= 'Z') || c == '\\' ||
             (c >= 'a' && c <= 'z');
  }
  return false;
}

int EditField(Console& console, Text& text, FieldKind kind, int max_length, int column, int row,
              bool upper_case, const ExitSet& exit_set) {
  if (max_length < 1) max_length = 1;
  CutText(text, static_cast<std::size_t>(max_length));
  bool was_hidden = CursorHidden(console);
  ShowCursor(console);
  Editor editor{console, text, text, kind, static_cast<std::size_t>(max_length)};
  int ending = cmd::kEsc;
  for (;;) {
    editor.Draw(column, row);
    platform::Keystroke key = ReadKeystroke(console);
    if (IsCharacterKey(key) && FieldAccepts(kind, key.ascii)) {
      editor.Character(key.ascii, upper_case);
      continue;
    }
    Command command = TranslateKeystroke(key);
    if (command.code == cmd::kChar && !exit_set.count(cmd::kChar)) continue;  // ignored
    if (editor.Command(command.code, exit_set)) {
      ending = command.code;
      break;
    }
  }
  if (editor.work.empty() &&
      (kind == FieldKind::kNumeric || kind == FieldKind::kWord || kind == FieldKind::kLong))
    editor.work.assign(1, '0');
  while (!editor.work.empty() && editor.work.back() == ' ') editor.work.pop_back();
  text = editor.work;
  if (kind == FieldKind::kText || kind == FieldKind::kPath)
    WriteField(console, column, row, max_length, ColourOf(console, Role::kFieldValue), text);
  NormalCursor(console);
  if (was_hidden) HideCursor(console);
  console.last_edit_command = ending;
  return ending;
}

int LastEditCommand(const Console& console) {
  return console.last_edit_command;
}

int EditText(Console& console, Text& text, int max_length, int column, int row, bool upper_case,
             const ExitSet& exit_set) {
  CutText(text, static_cast<std::size_t>(std::max(max_length, 0)));
  return EditField(console, text, FieldKind::kText, max_length, column, row, upper_case, exit_set);
}

namespace {

// The number in text (blanks around it allowed); false when it is none.
bool ReadNumber(const Text& text, long long* value) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == Text::npos) {
    *value = 0;
    return true;
  }
  std::size_t end = text.find_last_not_of(' ') + 1;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  auto [stop, error] = std::from_chars(first, last, *value);
  if (error == std::errc::result_out_of_range) {
    *value = *first == '-' ? std::numeric_limits<long long>::min()
                           : std::numeric_limits<long long>::max();
    return true;
  }
  return error == std::errc() && stop == last;
}

template <typename Number>
int EditNumber(Console& console, Number& value, FieldKind kind, int max_length, int column, int row,
               const ExitSet& exit_set) {
  Text text = std::to_string(value);
  int ending = EditField(console, text, kind, max_length, column, row, false, exit_set);
  long long read = 0;
  if (!ReadNumber(text, &read)) read = 0;
  constexpr long long kLow = std::numeric_limits<Number>::min();
  constexpr long long kHigh = std::numeric_limits<Number>::max();
  if (read < kLow || read > kHigh) {
    ShortBeep(console.speaker());
    read = read < kLow ? kLow : kHigh;
  }
  value = static_cast<Number>(read);
  WriteNumber(console, column, row, ColourOf(console, Role::kFieldValue),
              static_cast<std::int32_t>(value), max_length, kind == FieldKind::kLong);
  return ending;
}

}  // namespace

int EditWord(Console& console, std::uint16_t& value, int max_length, int column, int row,
             const ExitSet& exit_set) {
  return EditNumber(console, value, FieldKind::kWord, max_length, column, row, exit_set);
}

int EditLong(Console& console, std::int32_t& value, int max_length, int column, int row,
             const ExitSet& exit_set) {
  return EditNumber(console, value, FieldKind::kLong, max_length, column, row, exit_set);
}

}  // namespace core
