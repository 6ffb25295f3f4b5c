#include "graphics/font_set.h"

#include <string>

namespace graphics {

base::Status DecodeFontSet(std::span<const std::uint8_t> file, FontSet* set) {
  if (file.size() != kFontFileBytes) {
    return base::Status::WrongFormat("Schriftdatei: " + std::to_string(file.size()) + " statt " +
                                     std::to_string(kFontFileBytes) + " Bytes");
  }
  std::size_t pos = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    BitmapFont& font = set->fonts[i];
    font.height_px = kFontHeights[i];
    font.advance_px = kFontAdvances[i];
    const std::size_t size = 256 * static_cast<std::size_t>(font.height_px);
    font.rows.assign(file.begin() + static_cast<std::ptrdiff_t>(pos),
                     file.begin() + static_cast<std::ptrdiff_t>(pos + size));
    pos += size;
  }
  return {};
}

std::vector<std::uint8_t> EncodeFontSet(const FontSet& set) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < 3; ++i) {
    std::vector<std::uint8_t> rows = set.fonts[i].rows;
    rows.resize(256 * static_cast<std::size_t>(kFontHeights[i]), 0);
    out.insert(out.end(), rows.begin(), rows.end());
  }
  return out;
}

}  // namespace graphics
