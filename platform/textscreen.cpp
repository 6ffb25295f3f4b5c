#include "platform/textscreen.h"

namespace platform {
std::string RowText(const TextScreen& screen, int row) {
  std::string text;
  text.reserve(kScreenColumns);
  for (int column = 1; column <= kScreenColumns; ++column)
    text.push_back(static_cast<char>(screen.At(column, row).character));
  return text;
}

}  // namespace platform
