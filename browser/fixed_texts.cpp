#include "browser/fixed_texts.h"

#include "core/packed_text.h"

namespace browser {

std::vector<core::Text> FixedTexts(const StoredBytes& table) {
  std::vector<core::Text> texts;
  std::size_t pos = 0;
  while (pos < table.size) {
    const std::size_t length = table.data[pos];
    if (pos + 1 + length > table.size) break;
    texts.push_back(core::UnpackText(
        std::string_view(reinterpret_cast<const char*>(table.data + pos + 1), length)));
    pos += 1 + length;
  }
  return texts;
}

}  // namespace browser
