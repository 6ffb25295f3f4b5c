// The browser's 31 pictures, kept in one file of the program directory
// (Kalvora.Pic) as SL blocks:
//   offset size field
//   0      2    magic "BP" (0x42 0x50)
//   2      1    number of pictures n
//   3      ...  n times: 2-byte little-endian block length L, then L bytes
//                (an SL block, graphics/picture_sl.h)
// Order: digits 0-9, moon phases 0-7, zodiac signs 0-11, panel toggle.
// DecodePictureSet checks every length against the file and every block's SL
// header; a damaged file gives its failure and leaves *set empty.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/status.h"

namespace graphics {

constexpr int kDigitPictures = 10;
constexpr int kMoonPictures = 8;
constexpr int kZodiacPictures = 12;
constexpr int kPictureCount = kDigitPictures + kMoonPictures + kZodiacPictures + 1;

using PictureBlock = std::vector<std::uint8_t>;

struct PictureSet {
  std::vector<PictureBlock> blocks;  // kPictureCount when loaded
  // An index outside the set (or a set not loaded) gives an empty block, which
  // draws nothing.
  const PictureBlock& Digit(int d) const { return At(d); }
  const PictureBlock& Moon(int phase) const { return At(kDigitPictures + phase); }
  const PictureBlock& Zodiac(int sign) const { return At(kDigitPictures + kMoonPictures + sign); }
  const PictureBlock& Toggle() const { return At(kPictureCount - 1); }

 private:
  const PictureBlock& At(int index) const {
    static const PictureBlock kNone;
    return index >= 0 && static_cast<std::size_t>(index) < blocks.size()
               ? blocks[static_cast<std::size_t>(index)]
               : kNone;
  }
};

std::vector<std::uint8_t> EncodePictureSet(const std::vector<PictureBlock>& blocks);
base::Status DecodePictureSet(std::span<const std::uint8_t> file, PictureSet* set);

}  // namespace graphics
