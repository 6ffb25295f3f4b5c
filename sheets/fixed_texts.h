// The sheet printer's fixed texts whose wording is the program's own, held in
// stored form (made at build time from data/texts): the title line of the
// desktop, the heading and six labels of the information screen (scrambled text
// tables) and the closing screen (a compressed screen image with scrambled
// characters). The accessors give them back readable.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text.h"
#include "core/window_stack.h"

namespace sheets {

struct StoredBytes {
  const std::uint8_t* data;
  std::size_t size;
};

namespace fixed {
extern const StoredBytes kPalvendoTitle;    // one text
extern const StoredBytes kPalvendoInfo;     // heading, then six labels
extern const StoredBytes kPalvendoClosing;  // screen image
extern const StoredBytes kPalvendoCredit;   // one text: the foot line of the sheets
}  // namespace fixed

// Text number index (0-based) of a stored table, unscrambled; empty when the
// table has no such text or is damaged.
core::Text FixedText(const StoredBytes& table, int index);
// The closing screen, compressed and with readable characters (empty if damaged).
core::CompressedScreen ClosingScreenImage();

}  // namespace sheets
