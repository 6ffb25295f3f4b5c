// The two pointer shapes, drawn as pictures: 'X' black, 'o' white, '.' screen.
#include <string_view>

#include "browser/mouse.h"

namespace browser {
namespace {

constexpr std::string_view kArrow[16] = {
    "X...............", "XX..............", "XoX.............", "XooX............",
    "XoooX...........", "XooooX..........", "XoooooX.........", "XooooooX........",
    "XoooooooX.......", "XooooooooX......", "XooooooXXXX.....", "XoooXooX........",
    "XooXXooX........", "XoX..XooX.......", "XX...XooX.......", "......XX........",
};

constexpr std::string_view kHourglass[16] = {
    "XXXXXXXXXXXXX...", "XoooooooooooX...", ".XoooooooooX....", ".XoXoXoXoXoX....",
    "..XoXoXoXoX.....", "...XoXoXoX......", "....XoXoX.......", ".....XoX........",
    ".....XoX........", "....XoooX.......", "...XoooooX......", "..XoooXoooX.....",
    ".XoooXoXoooX....", ".XooXoXoXooX....", "XoooooooooooX...", "XXXXXXXXXXXXX...",
};

platform::MouseShape FromPicture(const std::string_view (&rows)[16]) {
  platform::MouseShape shape;
  for (std::size_t r = 0; r < 16; ++r) {
    std::uint16_t screen = 0, cursor = 0;
    for (std::size_t c = 0; c < 16; ++c) {
      const std::uint16_t bit = static_cast<std::uint16_t>(0x8000u >> c);
      if (rows[r][c] == '.') screen = static_cast<std::uint16_t>(screen | bit);
      if (rows[r][c] == 'o') cursor = static_cast<std::uint16_t>(cursor | bit);
    }
    shape.screen_mask[r] = screen;
    shape.cursor_mask[r] = cursor;
  }
  return shape;
}

}  // namespace

const platform::MouseShape& ShapeOf(PointerShape shape) {
  static const platform::MouseShape arrow = FromPicture(kArrow);
  static const platform::MouseShape hourglass = FromPicture(kHourglass);
  return shape == PointerShape::kHourglass ? hourglass : arrow;
}

}  // namespace browser
