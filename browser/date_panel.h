// The left side of the browser: the date panel with its two faces (the day
// sheet, and the saying of the day) and the function-key column below it.
#pragma once

#include "browser/graphics_screen.h"
#include "core/dates.h"
#include "graphics/picture_set.h"
#include "holidays/feasts.h"
#include "holidays/weekday_rules.h"

namespace browser {

enum class PanelFace { kDaySheet = 0, kSaying = 1 };

struct PanelDay {
  core::PackedDate date;
  core::DayNumber day_number = 0;
  holidays::YearAnchors anchors;
  holidays::Country country = holidays::Country::kSwitzerland;
  holidays::Confession confession = holidays::Confession::kReformed;
  core::Text saying;  // unpacked saying record, "saying@author"
};

// Redraws the panel with the face, double-buffered: the screen is copied to
// page 1 and shown while page 0 is drawn.
void DrawDatePanel(GraphicsScreen& screen, const graphics::PictureSet& pictures,
                   const PanelDay& day, PanelFace face);
void DrawFunctionKeyColumn(GraphicsScreen& screen);

// The x at which a text is centred in the panel.
int PanelCentreX(const GraphicsScreen& screen, int font, std::string_view text);

}  // namespace browser
