#include "core/screen_stored.h"

#include "core/packed_text.h"

namespace core {

bool ScrambleScreenCharacters(CompressedScreen* image, bool unscramble) {
  if (image->size() < 4) return false;
  std::size_t count = static_cast<std::size_t>((*image)[2]) * (*image)[3];
  CompressedScreen copy = *image;
  std::size_t pos = 4, produced = 0, value_index = 0;
  while (produced < count) {
    if (pos >= copy.size()) return false;
    std::uint8_t token = copy[pos++];
    std::size_t values = token >= 0x80 ? 1 : token + 1u;
    std::size_t cells = token >= 0x80 ? token - 0x80u + 6 : values;
    if (values > copy.size() - pos || produced + cells > count) return false;
    for (std::size_t k = 0; k < values; ++k, ++pos) {
      value_index = value_index % 256 + 1;
      auto offset = static_cast<std::uint8_t>((value_index + kScrambleKey) & 0xFF);
      copy[pos] = static_cast<std::uint8_t>(unscramble ? copy[pos] - offset : copy[pos] + offset);
    }
    produced += cells;
  }
  *image = std::move(copy);
  return true;
}

}  // namespace core
