#include "platform/mouse_driver.h"

#include <algorithm>

namespace platform {

void PointerState::MoveTo(int new_x, int new_y) {
  x = std::clamp(new_x, 0, kEgaWidth - 1);
  y = std::clamp(new_y, 0, kEgaHeight - 1);
}

void ComposeVisible(const EgaPages& pages, const PointerState& pointer,
                    std::vector<std::uint8_t>* out) {
  const std::vector<std::uint8_t>& page = pages.Page(pages.visible_page());
  out->assign(page.begin(), page.end());
  if (!pointer.visible()) return;
  const int left = pointer.x - pointer.shape.hot_x;
  const int top = pointer.y - pointer.shape.hot_y;
  for (int row = 0; row < 16; ++row) {
    const int y = top + row;
    if (y < 0 || y >= kEgaHeight) continue;
    for (int col = 0; col < 16; ++col) {
      const int x = left + col;
      if (x < 0 || x >= kEgaWidth) continue;
      const int bit = 15 - col;
      const std::uint8_t and_mask = (pointer.shape.screen_mask[row] >> bit) & 1 ? 0x0F : 0x00;
      const std::uint8_t xor_mask = (pointer.shape.cursor_mask[row] >> bit) & 1 ? 0x0F : 0x00;
      std::uint8_t& pixel = (*out)[static_cast<std::size_t>(y) * kEgaWidth + x];
      pixel = static_cast<std::uint8_t>((pixel & and_mask) ^ xor_mask);
    }
  }
}

}  // namespace platform
