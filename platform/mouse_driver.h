// The mouse driver stand-in: reset (presence), show and hide with the driver's
// own counter, pointer position in screen pixels (640 x 350), pointer shape, and
// the status reading (position and button word: bit 0 left, bit 1 right, bit 2
// middle). Like the PC driver, hide always decrements a counter and show
// increments it up to 0; the pointer is visible at 0 (it starts at -1, hidden).
//
// The pointer is drawn over the shown page by the backends, never into it:
// ComposeVisible gives the picture a viewer sees.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ega_pages.h"

namespace platform {

// A 16 x 16 pointer: each screen pixel under it becomes
// (pixel AND screen mask bit) XOR cursor mask bit, taken over all four colour
// bits (mask bit 1 = all bits set), so 0/1 gives white, 0/0 black, 1/0 the
// screen, 1/1 the screen inverted. Row bit 15 is the leftmost pixel.
struct MouseShape {
  std::array<std::uint16_t, 16> screen_mask{};
  std::array<std::uint16_t, 16> cursor_mask{};
  int hot_x = 0, hot_y = 0;
  bool operator==(const MouseShape&) const = default;
};

struct MouseStatus {
  int x = 0, y = 0;
  std::uint16_t buttons = 0;
  bool operator==(const MouseStatus&) const = default;
};

// What the pointer looks like now; kept by every driver backend.
struct PointerState {
  int show_counter = -1;  // visible at 0
  int x = kEgaWidth / 2, y = kEgaHeight / 2;
  MouseShape shape;
  bool visible() const { return show_counter >= 0; }
  void Show() {
    if (show_counter < 0) ++show_counter;
  }
  void Hide() { --show_counter; }
  void MoveTo(int new_x, int new_y);  // clamped to the screen
};

class MouseDriver {
 public:
  virtual ~MouseDriver() = default;
  // True when a mouse is there; resets the pointer to hidden in the centre.
  virtual bool Reset() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(int x, int y) = 0;
  virtual void SetShape(const MouseShape& shape) = 0;
  virtual MouseStatus Status() = 0;
  // Gives the driver back (hides the pointer).
  virtual void Release() = 0;
};

// The visible page with the pointer drawn over it when it is visible; out gets
// kEgaWidth * kEgaHeight colour indices.
void ComposeVisible(const EgaPages& pages, const PointerState& pointer,
                    std::vector<std::uint8_t>* out);

}  // namespace platform
