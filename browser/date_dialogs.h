// The two date dialogs of the browser: date arithmetic (F2), which adds days to
// a date or counts the days between two dates, and go-to-date (Home), which
// makes a typed date the target. Both save the screen (page 0 to page 1) and
// restore it when they close.
#pragma once

#include <cstdint>
#include <optional>

#include "browser/graphics_field.h"
#include "browser/graphics_screen.h"
#include "browser/mouse.h"
#include "platform/speaker.h"

namespace browser {

// The values of the date arithmetic dialog, kept for the whole run.
struct DateArithmeticValues {
  core::PackedDate date1;
  std::int32_t days = 0;
  core::PackedDate date2;
};

void RunDateArithmetic(GraphicsScreen& screen, Mouse* mouse, platform::KeystrokeSource& keys,
                       platform::Speaker& speaker, const core::PackedDate& shown,
                       DateArithmeticValues& values);

// The typed date, or nothing when the dialog was left with Esc.
std::optional<core::PackedDate> RunGoToDate(GraphicsScreen& screen, Mouse* mouse,
                                            platform::KeystrokeSource& keys,
                                            platform::Speaker& speaker,
                                            const core::PackedDate& shown);

}  // namespace browser
