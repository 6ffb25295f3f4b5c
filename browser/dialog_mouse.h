// Clicks on a dialog's regions turned into commands: the idle routine of a
// dialog's fields reads the mouse and, for a left or right click inside one of
// the regions (both bounds inclusive), gives that region's command.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "browser/mouse.h"
#include "core/key_commands.h"

namespace browser {

struct ClickRegion {
  int x0, x1, y0, y1;
  int left_command;
  int right_command;
};

// The command of the first region containing (x, y), if any.
std::optional<int> RegionCommand(const std::vector<ClickRegion>& regions, int x, int y, bool left);

// An idle routine over the regions; does nothing when there is no mouse.
std::function<std::optional<core::Command>()> ClickIdle(Mouse* mouse,
                                                        std::vector<ClickRegion> regions);

}  // namespace browser
