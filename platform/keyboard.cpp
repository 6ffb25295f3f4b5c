#include "platform/keyboard.h"

namespace platform {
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

}  // namespace platform
