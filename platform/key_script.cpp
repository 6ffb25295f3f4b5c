#include "platform/key_script.h"

#include <charconv>
#include <optional>

namespace platform {
namespace {

enum class Modifier { kNone, kShift, kCtrl, kAlt };

struct NamedKey {
  std::string_view name;
  Keystroke plain, shift, ctrl, alt;  // ascii 0 and scan 0 for "no such key"
};

constexpr Keystroke kNoKey{0, 0};

// The keys with names, and what the PC keyboard delivers for them with each modifier.
const NamedKey kNamedKeys[] = {
    {"Enter", {13, scan::kEnter}, {13, scan::kEnter}, {10, scan::kEnter}, {0, 0xA6}},
    {"Esc", {27, scan::kEsc}, {27, scan::kEsc}, {27, scan::kEsc}, {0, scan::kEsc}},
    {"Tab", {9, scan::kTab}, {0, scan::kTab}, {0, 0x94}, {0, 0xA5}},
    {"BTab", {0, scan::kTab}, {0, scan::kTab}, {0, scan::kTab}, {0, scan::kTab}},
    {"Backspace", {8, scan::kBackspace}, {8, scan::kBackspace}, {127, scan::kBackspace},
     {0, scan::kBackspace}},
    {"Space", {' ', scan::kSpace}, {' ', scan::kSpace}, {' ', scan::kSpace}, {' ', scan::kSpace}},
    {"Up", {0, scan::kUp}, {0, scan::kUp}, {0, scan::kCtrlUp}, {0, 0x98}},
    {"Down", {0, scan::kDown}, {0, scan::kDown}, {0, scan::kCtrlDown}, {0, 0xA0}},
    {"Left", {0, scan::kLeft}, {0, scan::kLeft}, {0, scan::kCtrlLeft}, {0, 0x9B}},
    {"Right", {0, scan::kRight}, {0, scan::kRight}, {0, scan::kCtrlRight}, {0, 0x9D}},
    {"Home", {0, scan::kHome}, {0, scan::kHome}, {0, scan::kCtrlHome}, {0, 0x97}},
    {"End", {0, scan::kEnd}, {0, scan::kEnd}, {0, scan::kCtrlEnd}, {0, 0x9F}},
    {"PgUp", {0, scan::kPgUp}, {0, scan::kPgUp}, {0, scan::kCtrlPgUp}, {0, 0x99}},
    {"PgDn", {0, scan::kPgDn}, {0, scan::kPgDn}, {0, scan::kCtrlPgDn}, {0, 0xA1}},
    {"Ins", {0, scan::kIns}, {0, scan::kIns}, {0, 0x92}, {0, 0xA2}},
    {"Del", {0, scan::kDel}, {0, scan::kDel}, {0, 0x93}, {0, 0xA3}},
};

std::optional<Keystroke> FunctionKey(int number, Modifier modifier) {
  if (number < 1 || number > 12) return std::nullopt;
  if (number <= 10) {
    auto offset = static_cast<std::uint8_t>(number - 1);
    switch (modifier) {
      case Modifier::kNone: return Keystroke{0, static_cast<std::uint8_t>(scan::kF1 + offset)};
      case Modifier::kShift: return Keystroke{0, static_cast<std::uint8_t>(scan::kShiftF1 + offset)};
      case Modifier::kCtrl: return Keystroke{0, static_cast<std::uint8_t>(scan::kCtrlF1 + offset)};
      case Modifier::kAlt: return Keystroke{0, static_cast<std::uint8_t>(scan::kAltF1 + offset)};
    }
  }
  bool twelve = number == 12;
  switch (modifier) {
    case Modifier::kNone: return Keystroke{0, twelve ? scan::kF12 : scan::kF11};
    case Modifier::kShift: return Keystroke{0, twelve ? scan::kShiftF12 : scan::kShiftF11};
    case Modifier::kCtrl: return Keystroke{0, twelve ? scan::kCtrlF12 : scan::kCtrlF11};
    case Modifier::kAlt: return Keystroke{0, twelve ? scan::kAltF12 : scan::kAltF11};
  }
  return std::nullopt;
}

std::optional<Keystroke> KeyWithModifier(std::string_view name, Modifier modifier) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.name != name) continue;
    Keystroke stroke = modifier == Modifier::kNone    ? key.plain
                       : modifier == Modifier::kShift ? key.shift
                       : modifier == Modifier::kCtrl  ? key.ctrl
                                                      : key.alt;
    if (stroke == kNoKey) return std::nullopt;
    return stroke;
  }
  if (name.size() >= 2 && name[0] == 'F') {
    int number = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
    if (ec == std::errc() && end == name.data() + name.size()) return FunctionKey(number, modifier);
    return std::nullopt;
  }
  if (name.size() == 1 && modifier != Modifier::kNone) {
    char c = name[0];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (modifier == Modifier::kCtrl && letter) return CtrlKeystroke(c);
    if (modifier == Modifier::kAlt) return AltKeystroke(c);
    if (modifier == Modifier::kShift && letter) {
      char upper = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
      return CharKeystroke(static_cast<std::uint8_t>(upper));
    }
  }
  return std::nullopt;
}

// Decodes one UTF-8 character at text[*i]; advances *i. Malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t* i) {
  auto byte = static_cast<unsigned char>(text[(*i)++]);
  if (byte < 0x80) return byte;
  int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t value = byte & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (*i >= text.size()) return 0xFFFD;
    auto next = static_cast<unsigned char>(text[*i]);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    value = (value << 6) | (next & 0x3F);
    ++*i;
  }
  return value;
}

bool AppendText(std::string_view text, const CodePageConverter& to_byte, KeyScript* script) {
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t code_point = NextCodePoint(text, &i);
    int byte = code_point < 0x80 ? static_cast<int>(code_point) : to_byte ? to_byte(code_point) : -1;
    if (byte < 0 || byte > 255) return false;
    script->events.push_back({ScriptEvent::Kind::kKey, CharKeystroke(static_cast<std::uint8_t>(byte))});
  }
  return true;
}

bool ParseClick(std::string_view word, ScriptEvent* event) {
  std::size_t colon = word.find(':');
  std::string_view kind = word.substr(0, colon);
  if (kind != "click" && kind != "rclick") return false;
  std::string_view rest = word.substr(colon + 1);
  std::size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return false;
  auto read = [](std::string_view digits, int* out) {
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), *out);
    return ec == std::errc() && end == digits.data() + digits.size() && *out >= 0;
  };
  if (!read(rest.substr(0, comma), &event->x) || !read(rest.substr(comma + 1), &event->y))
    return false;
  event->kind = kind == "click" ? ScriptEvent::Kind::kClick : ScriptEvent::Kind::kRightClick;
  return true;
}

}  // namespace

std::vector<Keystroke> KeyScript::Keystrokes() const {
  std::vector<Keystroke> keys;
  for (const ScriptEvent& event : events)
    if (event.kind == ScriptEvent::Kind::kKey) keys.push_back(event.key);
  return keys;
}

bool NamedKeystroke(std::string_view word, Keystroke* key) {
  Modifier modifier = Modifier::kNone;
  if (word.size() > 2 && word[1] == '-') {
    switch (word[0]) {
      case 'S': modifier = Modifier::kShift; break;
      case 'C': modifier = Modifier::kCtrl; break;
      case 'A':
      case 'M': modifier = Modifier::kAlt; break;
      default: return false;
    }
    word.remove_prefix(2);
  }
  std::optional<Keystroke> found = KeyWithModifier(word, modifier);
  if (!found) return false;
  *key = *found;
  return true;
}

KeyScript ParseKeyScript(std::string_view text, const CodePageConverter& to_byte) {
  KeyScript script;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n') {
      ++i;
      continue;
    }
    if (text[i] == '\'') {
      std::size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) {
        script.error = "unclosed quote in key script: " + std::string(text.substr(i));
        return script;
      }
      if (!AppendText(text.substr(i + 1, close - i - 1), to_byte, &script)) {
        script.error = "character not in the code page: " + std::string(text.substr(i, close - i + 1));
        return script;
      }
      i = close + 1;
      continue;
    }
    std::size_t end = text.find_first_of(" \t\n", i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(i, end - i);
    i = end;

    Keystroke key;
    ScriptEvent click;
    if (NamedKeystroke(word, &key)) {
      script.events.push_back({ScriptEvent::Kind::kKey, key});
    } else if (word.find(':') != std::string_view::npos && ParseClick(word, &click)) {
      script.events.push_back(click);
    } else if (word.size() > 2 && word[1] == '-' && std::string_view("SCAM").find(word[0]) != std::string_view::npos) {
      script.error = "unknown key in key script: " + std::string(word);
      return script;
    } else if (!AppendText(word, to_byte, &script)) {
      script.error = "character not in the code page: " + std::string(word);
      return script;
    }
  }
  return script;
}

}  // namespace platform
