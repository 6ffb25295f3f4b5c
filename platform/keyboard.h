// The keyboard as the BIOS keyboard service delivers it: keystrokes of an ASCII
// code and a scan code. Backends turn their own key events (terminal key codes,
// a key script) into these keystrokes, so the translation into the programs'
// commands happens once, in the core's key reader.
//
// Ownership: CurrentKeyboard() is never null; until SetKeyboard is called it is a
// process-wide headless keyboard with an empty script. The caller of SetKeyboard
// keeps ownership and resets it (SetKeyboard(nullptr)) before the object dies.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace platform {

struct Keystroke {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  bool operator==(const Keystroke&) const = default;
};

// Scan codes of the keys the programs react to (the PC keyboard's numbers).
namespace scan {
constexpr std::uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C;
constexpr std::uint8_t kSpace = 0x39;
constexpr std::uint8_t kF1 = 0x3B;  // F1-F10: 0x3B-0x44
constexpr std::uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D;
constexpr std::uint8_t kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
constexpr std::uint8_t kShiftF1 = 0x54;  // Shift-F1-F10: 0x54-0x5D
constexpr std::uint8_t kCtrlF1 = 0x5E;   // Ctrl-F1-F10: 0x5E-0x67
constexpr std::uint8_t kAltF1 = 0x68;    // Alt-F1-F10: 0x68-0x71
constexpr std::uint8_t kCtrlLeft = 0x73, kCtrlRight = 0x74, kCtrlEnd = 0x75, kCtrlPgDn = 0x76;
constexpr std::uint8_t kCtrlHome = 0x77, kCtrlPgUp = 0x84;
constexpr std::uint8_t kF11 = 0x85, kF12 = 0x86, kShiftF11 = 0x87, kShiftF12 = 0x88;
constexpr std::uint8_t kCtrlF11 = 0x89, kCtrlF12 = 0x8A, kAltF11 = 0x8B, kAltF12 = 0x8C;
constexpr std::uint8_t kCtrlUp = 0x8D, kCtrlDown = 0x91;
constexpr std::uint8_t kKeypadMinus = 0x4A, kKeypadPlus = 0x4E;
}  // namespace scan

// The scan code of a letter or digit key (its place on the keyboard), 0 for others.
std::uint8_t ScanOfKey(char key);
// The keystroke of Alt with a letter or digit: ASCII 0 and the Alt scan code.
std::optional<Keystroke> AltKeystroke(char key);
// The keystroke of Ctrl with a letter (ASCII 1-26).
Keystroke CtrlKeystroke(char letter);
// A plain character typed: its code page 437 byte with the key's scan code.
Keystroke CharKeystroke(std::uint8_t character);

constexpr int kWaitForever = -1;

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next keystroke; waits up to wait_ms (0: only looks, kWaitForever: waits).
  virtual std::optional<Keystroke> ReadKey(int wait_ms) = 0;
  // Drops every keystroke typed ahead.
  virtual void Flush() = 0;
  // True once the user asked the program to stop (Ctrl-C, SIGINT, SIGTERM). From
  // then on ReadKey gives Esc at once, so that every loop can find its way out.
  virtual bool interrupted() const { return false; }
};

// Delivers a prepared list of keystrokes. When the list is used up it answers
// waits with Esc, which leads every dialog and finally the program to its end;
// after max_esc_after_end such Esc keys it reports itself interrupted, so a loop
// that ignores Esc cannot run forever.
class HeadlessKeyboard : public Keyboard {
 public:
  explicit HeadlessKeyboard(std::vector<Keystroke> keys = {}, int max_esc_after_end = 64);
  std::optional<Keystroke> ReadKey(int wait_ms) override;
  void Flush() override { pending_.clear(); }
  bool interrupted() const override { return esc_after_end_ > max_esc_after_end_; }

  void Push(Keystroke key) { pending_.push_back(key); }
  void Push(const std::vector<Keystroke>& keys) { pending_.insert(pending_.end(), keys.begin(), keys.end()); }
  std::size_t pending() const { return pending_.size(); }
  // Number of reads answered after the list ran out.
  int reads_after_end() const { return esc_after_end_; }

 private:
  std::deque<Keystroke> pending_;
  int max_esc_after_end_;
  int esc_after_end_ = 0;
};

Keyboard& CurrentKeyboard();
void SetKeyboard(Keyboard* keyboard);

}  // namespace platform
