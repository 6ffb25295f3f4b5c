#include "platform/keyboard.h"

#include <cstring>

namespace platform {
namespace {
Keyboard* g_keyboard = nullptr;

HeadlessKeyboard& DefaultKeyboard() {
  static HeadlessKeyboard keyboard;
  return keyboard;
}

// Keys of the PC keyboard by row, with the scan code of the row's first key.
struct KeyRow {
  const char* keys;
  std::uint8_t first_scan;
};
constexpr KeyRow kRows[] = {
    {"1234567890", 0x02}, {"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E}, {"zxcvbnm", 0x2C}};
}  // namespace

std::uint8_t ScanOfKey(char key) {
  if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
  if (key == ' ') return scan::kSpace;
  for (const KeyRow& row : kRows) {
    const char* found = key ? std::strchr(row.keys, key) : nullptr;
    if (found) return static_cast<std::uint8_t>(row.first_scan + (found - row.keys));
  }
  return 0;
}

std::optional<Keystroke> AltKeystroke(char key) {
  std::uint8_t code = ScanOfKey(key);
  if (code == 0 || code == scan::kSpace) return std::nullopt;
  // Alt with a digit has its own range, 0x78 ("1") to 0x81 ("0").
  if (code >= 0x02 && code <= 0x0B) code = static_cast<std::uint8_t>(code - 0x02 + 0x78);
  return Keystroke{0, code};
}

Keystroke CtrlKeystroke(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return {static_cast<std::uint8_t>(letter - 'A' + 1), ScanOfKey(letter)};
}

Keystroke CharKeystroke(std::uint8_t character) {
  return {character, character < 0x80 ? ScanOfKey(static_cast<char>(character)) : std::uint8_t{0}};
}

HeadlessKeyboard::HeadlessKeyboard(std::vector<Keystroke> keys, int max_esc_after_end)
    : pending_(keys.begin(), keys.end()), max_esc_after_end_(max_esc_after_end) {}

std::optional<Keystroke> HeadlessKeyboard::ReadKey(int wait_ms) {
  if (!pending_.empty()) {
    Keystroke key = pending_.front();
    pending_.pop_front();
    return key;
  }
  if (wait_ms == 0) return std::nullopt;
  ++esc_after_end_;
  return Keystroke{27, scan::kEsc};
}

Keyboard& CurrentKeyboard() { return g_keyboard ? *g_keyboard : DefaultKeyboard(); }

void SetKeyboard(Keyboard* keyboard) { g_keyboard = keyboard; }

}  // namespace platform
