#include "browser/dialog_mouse.h"

namespace browser {

std::optional<int> RegionCommand(const std::vector<ClickRegion>& regions, int x, int y, bool left) {
  for (const ClickRegion& r : regions)
    if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1)
      return left ? r.left_command : r.right_command;
  return std::nullopt;
}

std::function<std::optional<core::Command>()> ClickIdle(Mouse* mouse,
                                                        std::vector<ClickRegion> regions) {
  if (!mouse || !mouse->present()) return {};  // no idle routine: the fields wait for keys
  return [mouse, regions = std::move(regions)]() -> std::optional<core::Command> {
    mouse->Read();
    const bool left = mouse->left_click();
    if (!left && !mouse->right_click()) return std::nullopt;
    const MousePoint at =
        mouse->seen_at(left ? MouseButtons::kLeftAlone : MouseButtons::kRightAlone);
    if (std::optional<int> code = RegionCommand(regions, at.x, at.y, left))
      return core::Command{*code, 0};
    return std::nullopt;
  };
}

}  // namespace browser
