#include "platform/key_sequences.h"

#include <string>
#include <vector>

#include "platform/keystroke.h"

namespace platform {
namespace {

std::optional<Keystroke> Named(std::string_view prefix, std::string_view name) {
  return NamedKeystroke(std::string(prefix) + std::string(name));
}

std::string_view LetterKey(char final) {
  switch (final) {
    case 'A':
      return "Up";
    case 'B':
      return "Down";
    case 'C':
      return "Right";
    case 'D':
      return "Left";
    case 'H':
      return "Home";
    case 'F':
      return "End";
    case 'P':
      return "F1";
    case 'Q':
      return "F2";
    case 'R':
      return "F3";
    case 'S':
      return "F4";
    default:
      return "";
  }
}

std::string_view TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return "Home";
    case 2:
      return "Ins";
    case 3:
      return "Del";
    case 4:
    case 8:
      return "End";
    case 5:
      return "PgUp";
    case 6:
      return "PgDn";
    case 11:
      return "F1";
    case 12:
      return "F2";
    case 13:
      return "F3";
    case 14:
      return "F4";
    case 15:
      return "F5";
    case 17:
      return "F6";
    case 18:
      return "F7";
    case 19:
      return "F8";
    case 20:
      return "F9";
    case 21:
      return "F10";
    case 23:
      return "F11";
    case 24:
      return "F12";
    default:
      return "";
  }
}

// The numeric parameters of a CSI sequence body (between "[" and the final byte);
// false when something else stands there.
bool Parameters(std::string_view body, std::vector<int>* numbers) {
  int value = 0;
  bool any = false;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > 9999) return false;
      any = true;
    } else if (c == ';') {
      numbers->push_back(any ? value : 1);
      value = 0;
      any = false;
    } else {
      return false;
    }
  }
  numbers->push_back(any ? value : 1);
  return true;
}

}  // namespace

std::string_view ModifierPrefix(int parameter) {
  if (parameter < 2 || parameter > 16) return "";
  int bits = parameter - 1;  // 1 Shift, 2 Alt, 4 Ctrl
  if (bits & 4) return "C-";
  if (bits & 2) return "A-";
  if (bits & 1) return "S-";
  return "";
}

bool KeySequenceComplete(std::string_view sequence) {
  if (sequence.size() < 2) return false;
  if (sequence[0] == 'O') return true;
  if (sequence[0] != '[') return true;  // not a sequence at all: nothing more to wait for
  char last = sequence.back();
  return last >= 0x40 && last <= 0x7E;
}

std::optional<Keystroke> DecodeKeySequence(std::string_view sequence) {
  if (sequence.size() < 2) return std::nullopt;
  char final = sequence.back();
  if (sequence[0] == 'O') {
    if (sequence.size() != 2) return std::nullopt;
    switch (final) {
      case 'k':
        return Keystroke{'+', scan::kKeypadPlus};
      case 'm':
        return Keystroke{'-', scan::kKeypadMinus};
      case 'j':
        return Keystroke{'*', 0x37};
      case 'o':
        return Keystroke{'/', 0x35};
      case 'M':
        return Keystroke{13, scan::kEnter};
      default:
        break;
    }
    std::string_view name = LetterKey(final);
    return name.empty() ? std::nullopt : Named("", name);
  }
  if (sequence[0] != '[') return std::nullopt;
  std::vector<int> numbers;
  if (!Parameters(sequence.substr(1, sequence.size() - 2), &numbers)) return std::nullopt;
  if (final == 'Z') return Named("S-", "Tab");
  int modifier = numbers.size() >= 2 ? numbers[1] : 1;
  std::string_view prefix = ModifierPrefix(modifier);
  if (final == '~') {
    std::string_view name = TildeKey(numbers[0]);
    return name.empty() ? std::nullopt : Named(prefix, name);
  }
  std::string_view name = LetterKey(final);
  return name.empty() ? std::nullopt : Named(prefix, name);
}

std::optional<Keystroke> TerminalFunctionKeystroke(int number) {
  if (number < 1 || number > 60) return std::nullopt;
  int key = (number - 1) % 12 + 1;
  int group = (number - 1) / 12;  // 0 plain, 1 Shift, 2 Ctrl, 3 Ctrl+Shift, 4 Alt
  static constexpr std::string_view kPrefixes[] = {"", "S-", "C-", "C-", "A-"};
  return Named(kPrefixes[group], "F" + std::to_string(key));
}

}  // namespace platform
