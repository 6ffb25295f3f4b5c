// The browser's three bitmap fonts, all 256 characters of code page 437, one
// byte per glyph row, most significant bit the leftmost pixel:
//   font 1  8 x 12 cells, advance 8 px, line height 12  (3072 bytes)
//   font 2  8 x 10, bold strokes, advance 7, height 10  (2560 bytes)
//   font 3  8 x 10, thin strokes, advance 7, height 10  (2560 bytes)
// Byte 0xE8 is a dagger in every font. The fonts are kept in one file of the
// program directory (Kalvora.Fnt):
//   offset size  field
//   0      3072  font 1
//   3072   2560  font 2
//   5632   2560  font 3
// The file has exactly 8192 bytes; anything else is refused (kWrongFormat)
// and leaves *set as it was.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/status.h"

namespace graphics {

constexpr std::size_t kFontFileBytes = 8192;

struct BitmapFont {
  int height_px = 0;
  int advance_px = 0;
  std::vector<std::uint8_t> rows;  // 256 * height_px
  const std::uint8_t* Glyph(std::uint8_t byte) const {
    return &rows[static_cast<std::size_t>(byte) * static_cast<std::size_t>(height_px)];
  }
};

struct FontSet {
  std::array<BitmapFont, 3> fonts;  // fonts 1, 2, 3 at 0, 1, 2
  // font 1-3; anything else gives font 1.
  const BitmapFont& Font(int number) const {
    return fonts[number >= 1 && number <= 3 ? static_cast<std::size_t>(number - 1) : 0];
  }
  bool loaded() const { return !fonts[0].rows.empty(); }
};

constexpr int kFontHeights[3] = {12, 10, 10};
constexpr int kFontAdvances[3] = {8, 7, 7};

base::Status DecodeFontSet(std::span<const std::uint8_t> file, FontSet* set);
std::vector<std::uint8_t> EncodeFontSet(const FontSet& set);

}  // namespace graphics
