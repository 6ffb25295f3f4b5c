// The graphics adapter stand-in: switching between the 640 x 350 16-colour
// graphics mode and text mode, and the two display pages (platform/ega_pages.h).
// SetGraphicsMode returns false when no such screen can be had (no window can be
// opened); the program then stays in text mode. The backend shows the visible
// page: the window backend redraws it whenever the program waits or reads input,
// the headless backend only keeps it for a screenshot.
#pragma once

#include "platform/ega_pages.h"

namespace platform {

class EgaDisplay {
 public:
  virtual ~EgaDisplay() = default;
  virtual bool SetGraphicsMode() = 0;
  virtual void SetTextMode() = 0;
  virtual bool in_graphics_mode() const = 0;
  virtual EgaPages& Pages() = 0;
};

}  // namespace platform
