// The first byte picks the reader; the rest is its input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/screen_stored.h"
#include "core/window_stack.h"
#include "platform/key_sequences.h"
#include "platform/textscreen.h"
#include "tools/fixed_texts/fixed_texts_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t* input = data + 1;
  std::size_t length = size - 1;
  std::string_view text(reinterpret_cast<const char*>(input), length);
  switch (data[0] % 4) {
    case 0: {
      platform::HeadlessTextScreen screen;
      core::ExpandScreen(input, length, &screen);
      break;
    }
    case 1: {
      core::CompressedScreen image(input, input + length);
      if (core::ScrambleScreenCharacters(&image, true)) {
        platform::HeadlessTextScreen screen;
        core::ExpandScreen(image.data(), image.size(), &screen);
      }
      break;
    }
    case 2:
      platform::KeySequenceComplete(text);
      platform::DecodeKeySequence(text);
      break;
    default: {
      core::CompressedScreen image;
      tools::ReadScreen(text, &image);
      std::vector<core::Text> texts;
      tools::ReadTextTable(text, &texts);
      break;
    }
  }
  return 0;
}
