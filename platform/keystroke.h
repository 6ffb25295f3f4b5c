// BIOS keystrokes: what the keyboard service hands the programs for one key, an
// ASCII code and a scan code. Extended keys (function and cursor keys, Alt
// combinations) carry ASCII 0; the key reader of the programs turns keystrokes
// into command codes. Backends produce keystrokes from terminal or window key
// events; NamedKeystroke gives the keystroke of a key name of the key scripts.
//
// KeystrokeSource is the keyboard service itself: KeyAvailable never waits,
// ReadKey waits for a key, Flush drops the keys typed ahead.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct Keystroke {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  bool operator==(const Keystroke&) const = default;
};

// Scan codes of the extended keys (ASCII 0) that the programs read.
namespace scan {
constexpr std::uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C;
constexpr std::uint8_t kSpace = 0x39, kF1 = 0x3B;  // F1..F10 = 0x3B..0x44
constexpr std::uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kKeypadMinus = 0x4A;
constexpr std::uint8_t kLeft = 0x4B, kRight = 0x4D, kKeypadPlus = 0x4E, kEnd = 0x4F;
constexpr std::uint8_t kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
constexpr std::uint8_t kShiftF1 = 0x54, kCtrlF1 = 0x5E, kAltF1 = 0x68;
constexpr std::uint8_t kCtrlLeft = 0x73, kCtrlRight = 0x74, kCtrlEnd = 0x75;
constexpr std::uint8_t kCtrlPgDn = 0x76, kCtrlHome = 0x77, kCtrlPgUp = 0x84;
constexpr std::uint8_t kF11 = 0x85, kF12 = 0x86, kShiftF11 = 0x87, kShiftF12 = 0x88;
constexpr std::uint8_t kCtrlF11 = 0x89, kCtrlF12 = 0x8A, kAltF11 = 0x8B, kAltF12 = 0x8C;
}  // namespace scan

enum class KeyModifier { kNone, kShift, kCtrl, kAlt };

// Scan code of the key that types an ASCII character on a US keyboard (the BIOS
// reports it beside the character); 0 for bytes no key types directly.
std::uint8_t ScanOfAscii(std::uint8_t ascii);

// The keystroke of a typed character (code page 437 byte).
Keystroke CharKeystroke(std::uint8_t cp437);

// Function key F1..F12 with a modifier.
Keystroke FunctionKeystroke(int number, KeyModifier modifier);

// Ctrl or Alt with a letter A-Z (either case): Ctrl gives ASCII 1-26, Alt ASCII 0.
Keystroke LetterKeystroke(char letter, KeyModifier modifier);

// A key name of the key scripts, with an optional "S-", "C-" or "A-" prefix:
// F1-F12, Enter, Esc, Tab, Backspace (BS), Del, Ins, Home, End, PgUp, PgDn, Up,
// Down, Left, Right, Space, Plus and Minus (keypad), and C-/A- with a letter.
// Names compare without regard to case. nullopt for anything else.
std::optional<Keystroke> NamedKeystroke(std::string_view name);

class KeystrokeSource {
 public:
  virtual ~KeystrokeSource() = default;
  virtual bool KeyAvailable() = 0;
  virtual Keystroke ReadKey() = 0;
  virtual void Flush() = 0;
  // Whether a key typed while the program was busy is waiting (a long scan
  // looks for one between its steps). A real keyboard cannot tell the two
  // apart; a scripted one knows which keys stand for typing ahead.
  virtual bool KeyTypedMeanwhile() { return KeyAvailable(); }
};

}  // namespace platform
