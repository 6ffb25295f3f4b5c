#include "sheets/scrambled.h"

namespace sheets {
namespace {

std::uint8_t Shift(std::uint8_t byte, std::size_t position, bool unscramble) {
  auto offset = static_cast<std::uint8_t>((position + kScrambleKey) & 0xFF);
  return static_cast<std::uint8_t>(unscramble ? byte - offset : byte + offset);
}

core::Text Apply(const core::Text& text, bool unscramble) {
  core::Text out = text;
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char>(Shift(static_cast<std::uint8_t>(out[i]), i + 1, unscramble));
  return out;
}

}  // namespace

core::Text ScrambleBytes(const core::Text& text) { return Apply(text, false); }
core::Text UnscrambleBytes(const core::Text& text) { return Apply(text, true); }

bool ScrambleScreenCharacters(core::CompressedScreen* image, bool unscramble) {
  if (image->size() < 4) return false;
  std::size_t count = static_cast<std::size_t>((*image)[2]) * (*image)[3];
  core::CompressedScreen copy = *image;
  std::size_t pos = 4, produced = 0, value_index = 0;
  while (produced < count) {
    if (pos >= copy.size()) return false;
    std::uint8_t token = copy[pos++];
    std::size_t values = token >= 0x80 ? 1 : token + 1u;
    std::size_t cells = token >= 0x80 ? token - 0x80u + 6 : values;
    if (values > copy.size() - pos || produced + cells > count) return false;
    for (std::size_t k = 0; k < values; ++k, ++pos)
      copy[pos] = Shift(copy[pos], (++value_index) & 0xFF, unscramble);
    produced += cells;
  }
  *image = std::move(copy);
  return true;
}

}  // namespace sheets
