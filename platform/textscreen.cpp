#include "platform/textscreen.h"

namespace platform {
namespace {
TextScreen* g_screen = nullptr;

HeadlessTextScreen& DefaultScreen() {
  static HeadlessTextScreen screen;
  return screen;
}
}  // namespace

TextScreen& CurrentTextScreen() {
  return g_screen ? *g_screen : DefaultScreen();
}

void SetTextScreen(TextScreen* screen) {
  g_screen = screen;
}

std::string RowText(const TextScreen& screen, int row) {
  std::string text;
  text.reserve(kScreenColumns);
  for (int column = 1; column <= kScreenColumns; ++column)
    text.push_back(static_cast<char>(screen.At(column, row).character));
  return text;
}

}  // namespace platform
