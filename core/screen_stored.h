// Screen images kept in the program with their characters scrambled (the
// closing screen): the compressed form of core/window_stack.h whose run-length
// tokens stay clear while every character value of the character stream is
// scrambled like a fixed text (core/packed_text.h): the value at 1-based
// position i of the stream is kept as (value + i + kScrambleKey) mod 256, with i
// counted mod 256. The attribute stream is kept as it is.
#pragma once

#include "core/window_stack.h"

namespace core {

// Scrambles (or, with unscramble, restores) the character values in place; false,
// with the image left as it was, when the image is damaged.
bool ScrambleScreenCharacters(CompressedScreen* image, bool unscramble);

}  // namespace core
