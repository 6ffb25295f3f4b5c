#include "platform/terminal_colours.h"

#include <array>

namespace platform {
namespace {

constexpr std::array<std::uint32_t, 16> kEga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// EGA colour number -> ANSI colour number (EGA counts blue, green, red; ANSI red, green, blue).
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

int Red(std::uint32_t rgb) {
  return static_cast<int>(rgb >> 16 & 0xFF);
}
int Green(std::uint32_t rgb) {
  return static_cast<int>(rgb >> 8 & 0xFF);
}
int Blue(std::uint32_t rgb) {
  return static_cast<int>(rgb & 0xFF);
}

int Distance(std::uint32_t a, std::uint32_t b) {
  int dr = Red(a) - Red(b), dg = Green(a) - Green(b), db = Blue(a) - Blue(b);
  return dr * dr + dg * dg + db * db;
}

int Luminance(int colour) {
  std::uint32_t rgb = kEga[colour];
  return 30 * Red(rgb) + 59 * Green(rgb) + 11 * Blue(rgb);
}

}  // namespace

std::uint32_t EgaRgb(int colour) {
  return kEga[colour & 15];
}

int Nearest256(std::uint32_t rgb) {
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  int best = 16, best_distance = 1 << 30;
  for (int i = 16; i < 256; ++i) {
    std::uint32_t candidate;
    if (i < 232) {
      int c = i - 16;
      candidate = static_cast<std::uint32_t>(kLevels[c / 36] << 16 | kLevels[c / 6 % 6] << 8 |
                                             kLevels[c % 6]);
    } else {
      auto gray = static_cast<std::uint32_t>(8 + 10 * (i - 232));
      candidate = gray << 16 | gray << 8 | gray;
    }
    int d = Distance(rgb, candidate);
    if (d < best_distance) best = i, best_distance = d;
  }
  return best;
}

int TerminalColour(ColourMode mode, int colour) {
  colour &= 15;
  switch (mode) {
    case ColourMode::kDirect:
      return static_cast<int>(kEga[colour]);
    case ColourMode::kRedefined:
      return 16 + colour;
    case ColourMode::k256:
      return Nearest256(kEga[colour]);
    case ColourMode::kSixteen:
      return kAnsi[colour & 7] + (colour & 8);
    case ColourMode::kEight:
      return kAnsi[colour & 7];
    case ColourMode::kMono:
      break;
  }
  return -1;
}

TerminalAttribute ShowAttribute(ColourMode mode, std::uint8_t attribute) {
  int foreground = attribute & 15, background = attribute >> 4 & 15;
  TerminalAttribute shown;
  if (mode == ColourMode::kMono) {
    bool lighter_background = Luminance(background) > Luminance(foreground);
    shown.reverse = lighter_background;
    shown.bold = (lighter_background ? background : foreground) >= 8;
    shown.invisible = foreground == background;
    return shown;
  }
  shown.foreground = TerminalColour(mode, foreground);
  shown.background = TerminalColour(mode, background);
  shown.bold = mode == ColourMode::kEight && foreground >= 8;
  return shown;
}

}  // namespace platform
