#include "platform/keystroke.h"

#include <array>
#include <cctype>
#include <string>

namespace platform {
namespace {

// US keyboard: the scan code of the key for each printable ASCII character.
constexpr std::array<std::uint8_t, 128> MakeScanTable() {
  std::array<std::uint8_t, 128> t{};
  const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  const std::uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; rows[r][i] != 0; ++i) {
      t[static_cast<unsigned char>(rows[r][i])] = static_cast<std::uint8_t>(first[r] + i);
      t[static_cast<unsigned char>(shifted[r][i])] = static_cast<std::uint8_t>(first[r] + i);
    }
  }
  t[' '] = scan::kSpace;
  t['\r'] = scan::kEnter;
  t['\t'] = scan::kTab;
  t[8] = scan::kBackspace;
  t[27] = scan::kEsc;
  return t;
}
constexpr std::array<std::uint8_t, 128> kScanOfAscii = MakeScanTable();

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct NamedKey {
  const char* name;
  Keystroke plain, shift, ctrl, alt;  // scan 0 and ascii 0: no such combination
};

// The named keys other than function keys and letters.
constexpr Keystroke K(std::uint8_t ascii, std::uint8_t scan_code) {
  return {ascii, scan_code};
}
const NamedKey kNamedKeys[] = {
    {"enter", K(13, scan::kEnter), K(13, scan::kEnter), K(10, scan::kEnter), {}},
    {"esc", K(27, scan::kEsc), K(27, scan::kEsc), K(27, scan::kEsc), {}},
    {"tab", K(9, scan::kTab), K(0, scan::kTab), {}, {}},
    {"backspace", K(8, scan::kBackspace), K(8, scan::kBackspace), K(127, scan::kBackspace), {}},
    {"bs", K(8, scan::kBackspace), K(8, scan::kBackspace), K(127, scan::kBackspace), {}},
    {"space", K(' ', scan::kSpace), K(' ', scan::kSpace), K(' ', scan::kSpace), {}},
    {"del", K(0, scan::kDel), K(0, scan::kDel), {}, {}},
    {"ins", K(0, scan::kIns), K(0, scan::kIns), {}, {}},
    {"home", K(0, scan::kHome), K(0, scan::kHome), K(0, scan::kCtrlHome), {}},
    {"end", K(0, scan::kEnd), K(0, scan::kEnd), K(0, scan::kCtrlEnd), {}},
    {"pgup", K(0, scan::kPgUp), K(0, scan::kPgUp), K(0, scan::kCtrlPgUp), {}},
    {"pgdn", K(0, scan::kPgDn), K(0, scan::kPgDn), K(0, scan::kCtrlPgDn), {}},
    {"up", K(0, scan::kUp), K(0, scan::kUp), {}, {}},
    {"down", K(0, scan::kDown), K(0, scan::kDown), {}, {}},
    {"left", K(0, scan::kLeft), K(0, scan::kLeft), K(0, scan::kCtrlLeft), {}},
    {"right", K(0, scan::kRight), K(0, scan::kRight), K(0, scan::kCtrlRight), {}},
    {"plus", K('+', scan::kKeypadPlus), K('+', scan::kKeypadPlus), {}, {}},
    {"minus", K('-', scan::kKeypadMinus), K('-', scan::kKeypadMinus), {}, {}},
};

}  // namespace

std::uint8_t ScanOfAscii(std::uint8_t ascii) {
  return ascii < 128 ? kScanOfAscii[ascii] : 0;
}

Keystroke CharKeystroke(std::uint8_t cp437) {
  return {cp437, ScanOfAscii(cp437)};
}

Keystroke FunctionKeystroke(int number, KeyModifier modifier) {
  if (number < 1 || number > 12) return {};
  if (number <= 10) {
    const std::uint8_t offset = static_cast<std::uint8_t>(number - 1);
    switch (modifier) {
      case KeyModifier::kNone:
        return {0, static_cast<std::uint8_t>(scan::kF1 + offset)};
      case KeyModifier::kShift:
        return {0, static_cast<std::uint8_t>(scan::kShiftF1 + offset)};
      case KeyModifier::kCtrl:
        return {0, static_cast<std::uint8_t>(scan::kCtrlF1 + offset)};
      case KeyModifier::kAlt:
        return {0, static_cast<std::uint8_t>(scan::kAltF1 + offset)};
    }
  }
  const std::uint8_t twelve = number == 12 ? 1 : 0;
  switch (modifier) {
    case KeyModifier::kNone:
      return {0, static_cast<std::uint8_t>(scan::kF11 + twelve)};
    case KeyModifier::kShift:
      return {0, static_cast<std::uint8_t>(scan::kShiftF11 + twelve)};
    case KeyModifier::kCtrl:
      return {0, static_cast<std::uint8_t>(scan::kCtrlF11 + twelve)};
    case KeyModifier::kAlt:
      return {0, static_cast<std::uint8_t>(scan::kAltF11 + twelve)};
  }
  return {};
}

Keystroke LetterKeystroke(char letter, KeyModifier modifier) {
  const int upper = std::toupper(static_cast<unsigned char>(letter));
  if (upper < 'A' || upper > 'Z') return {};
  const std::uint8_t scan_code = ScanOfAscii(static_cast<std::uint8_t>(upper));
  switch (modifier) {
    case KeyModifier::kCtrl:
      return {static_cast<std::uint8_t>(upper - 'A' + 1), scan_code};
    case KeyModifier::kAlt:
      return {0, scan_code};
    case KeyModifier::kShift:
      return {static_cast<std::uint8_t>(upper), scan_code};
    case KeyModifier::kNone:
      return {static_cast<std::uint8_t>(upper - 'A' + 'a'), scan_code};
  }
  return {};
}

std::optional<Keystroke> NamedKeystroke(std::string_view name) {
  KeyModifier modifier = KeyModifier::kNone;
  if (name.size() > 2 && name[1] == '-') {
    switch (name[0]) {
      case 'S':
      case 's':
        modifier = KeyModifier::kShift;
        break;
      case 'C':
      case 'c':
        modifier = KeyModifier::kCtrl;
        break;
      case 'A':
      case 'a':
        modifier = KeyModifier::kAlt;
        break;
      default:
        return std::nullopt;
    }
    name.remove_prefix(2);
  }
  const std::string key = Lower(name);
  if (key.size() >= 2 && key[0] == 'f' && std::isdigit(static_cast<unsigned char>(key[1]))) {
    int number = 0;
    for (std::size_t i = 1; i < key.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(key[i])) || number > 12) return std::nullopt;
      number = number * 10 + (key[i] - '0');
    }
    if (number < 1 || number > 12) return std::nullopt;
    return FunctionKeystroke(number, modifier);
  }
  if (key.size() == 1 && (modifier == KeyModifier::kCtrl || modifier == KeyModifier::kAlt)) {
    const Keystroke k = LetterKeystroke(key[0], modifier);
    if (k.scan == 0) return std::nullopt;
    return k;
  }
  for (const NamedKey& entry : kNamedKeys) {
    if (key != entry.name) continue;
    Keystroke k;
    switch (modifier) {
      case KeyModifier::kNone:
        k = entry.plain;
        break;
      case KeyModifier::kShift:
        k = entry.shift;
        break;
      case KeyModifier::kCtrl:
        k = entry.ctrl;
        break;
      case KeyModifier::kAlt:
        k = entry.alt;
        break;
    }
    if (k.scan == 0) return std::nullopt;
    return k;
  }
  return std::nullopt;
}

}  // namespace platform
