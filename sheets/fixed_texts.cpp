#include "sheets/fixed_texts.h"

#include "sheets/scrambled.h"

namespace sheets {

core::Text FixedText(const StoredBytes& table, int index) {
  std::size_t pos = 0;
  for (int i = 0; pos < table.size; ++i) {
    std::size_t length = table.data[pos++];
    if (length > table.size - pos) return {};
    if (i == index)
      return UnscrambleBytes(core::Text(reinterpret_cast<const char*>(table.data + pos), length));
    pos += length;
  }
  return {};
}

core::CompressedScreen ClosingScreenImage() {
  const StoredBytes& stored = fixed::kPalvendoClosing;
  core::CompressedScreen image(stored.data, stored.data + stored.size);
  if (!ScrambleScreenCharacters(&image, true)) return {};
  return image;
}

}  // namespace sheets
