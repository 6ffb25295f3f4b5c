// The keyboard as the BIOS keyboard service delivers it to the text-mode
// program: keystrokes (platform/keystroke.h), with waits of a given length and a
// flag for the user breaking off. Backends turn their own key events (terminal key codes,
// a key script) into these keystrokes, so the translation into the programs'
// commands happens once, in the core's key reader. The keyboard of a run is
// part of its machine (platform/machine.h).
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/keystroke.h"

namespace platform {

// Scan codes the key reader needs beyond those of platform/keystroke.h.
namespace scan {
constexpr std::uint8_t kAltC = 0x2E, kAltL = 0x26, kAltM = 0x32;
}  // namespace scan

constexpr int kWaitForever = -1;

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next keystroke; waits up to wait_ms (0: only looks, kWaitForever: waits).
  virtual std::optional<Keystroke> ReadKey(int wait_ms) = 0;
  // Drops every keystroke typed ahead.
  virtual void Flush() = 0;
  // True once the user asked the program to stop (Ctrl-C, SIGINT, SIGTERM). The
  // key reader then reports a break once and answers Esc from then on, so that
  // every loop finds its way out.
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
  void Push(const std::vector<Keystroke>& keys) {
    pending_.insert(pending_.end(), keys.begin(), keys.end());
  }
  std::size_t pending() const { return pending_.size(); }
  // Number of reads answered after the list ran out.
  int reads_after_end() const { return esc_after_end_; }

 private:
  std::deque<Keystroke> pending_;
  int max_esc_after_end_;
  int esc_after_end_ = 0;
};

}  // namespace platform
