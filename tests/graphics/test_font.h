// A font set whose glyphs the tests know: in every font, glyph b has every row
// equal to b (so 'A' = 0x41 = .#.....#, 0xFF all set), except the blank 0x20,
// which is empty.
#pragma once

#include "graphics/font_set.h"

namespace browser {

inline graphics::FontSet KnownFonts() {
  graphics::FontSet set;
  for (std::size_t i = 0; i < 3; ++i) {
    graphics::BitmapFont& font = set.fonts[i];
    font.height_px = graphics::kFontHeights[i];
    font.advance_px = graphics::kFontAdvances[i];
    for (int byte = 0; byte < 256; ++byte)
      for (int r = 0; r < font.height_px; ++r)
        font.rows.push_back(static_cast<std::uint8_t>(byte == 0x20 ? 0 : byte));
  }
  return set;
}

}  // namespace browser
