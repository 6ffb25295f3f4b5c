// Fixed texts stored scrambled: the character at 1-based position i is kept as
// (character + i + K) mod 256, the length byte as it is. Screen images stored
// this way keep their run-length tokens clear and scramble the character values
// of their character stream, counted the same way (position i of a value within
// the stream, taken mod 256).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text.h"
#include "core/window_stack.h"

namespace sheets {

constexpr std::uint8_t kScrambleKey = 0x5B;

core::Text ScrambleBytes(const core::Text& text);
core::Text UnscrambleBytes(const core::Text& text);

// Scrambles or unscrambles the character stream of a compressed screen image in
// place; false when the image is damaged (then it is left as it was).
bool ScrambleScreenCharacters(core::CompressedScreen* image, bool unscramble);

}  // namespace sheets
