// The font builder: makes the browser's three code page 437 fonts
// (graphics/font_set.h) from console fonts installed on the build machine.
//   font 1 (8 x 12)       from an 8-pixel-wide font of about 12-16 rows
//   font 3 (8 x 10 thin)  from a font with one-pixel strokes of about 10-12 rows
//   font 2 (8 x 10 bold)  font 3 with every stroke widened one pixel to the right,
//                       unless that closes a one-pixel gap
// Each code page byte takes the source glyph of its Unicode character; a font
// is fitted to the cell height by merging away the rows that the fewest letters use. Block
// elements, shading, the two pointing triangles and the dagger at 0xE8 are
// drawn here when a source lacks them (the dagger always); other missing characters come from the
// fallback font of the same cell, or stay blank and are reported.
#pragma once

#include <string>
#include <vector>

#include "graphics/font_set.h"
#include "tools/graphics/psf_font.h"

namespace tools {

struct FontSources {
  const PsfFont* normal = nullptr;           // font 1
  const PsfFont* normal_fallback = nullptr;  // may be null
  const PsfFont* thin = nullptr;             // fonts 2 and 3
  const PsfFont* thin_fallback = nullptr;    // may be null
};

// Fills *missing with a line per character that no source had (left blank).
graphics::FontSet BuildFonts(const FontSources& sources, std::vector<std::string>* missing);

// One row of font 2 made from the same row of font 3.
std::uint8_t Embolden(std::uint8_t row);

}  // namespace tools
