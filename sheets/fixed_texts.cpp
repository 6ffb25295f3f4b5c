#include "sheets/fixed_texts.h"

#include "core/packed_text.h"
#include "core/screen_stored.h"

namespace sheets {

core::Text FixedText(const StoredBytes& table, int index) {
  std::size_t pos = 0;
  for (int i = 0; pos < table.size; ++i) {
    std::size_t length = table.data[pos++];
    if (length > table.size - pos) return {};
    if (i == index)
      return core::UnscrambleText(
          std::string_view(reinterpret_cast<const char*>(table.data + pos), length));
    pos += length;
  }
  return {};
}

core::CompressedScreen ClosingScreenImage() {
  const StoredBytes& stored = fixed::kPalvendoClosing;
  core::CompressedScreen image(stored.data, stored.data + stored.size);
  if (!core::ScrambleScreenCharacters(&image, true)) return {};
  return image;
}

}  // namespace sheets
