// Texts on the graphics screen: colour bytes, swapping, double size.
#include <string>
#include <utility>

#include "browser/graphics_screen.h"

namespace browser {
namespace {
constexpr std::size_t kMaxText = 255;
constexpr unsigned char kSwapColours = 18;

bool IsColourByte(unsigned char byte) {
  return byte <= 15 || byte == kSwapColours;
}

std::string_view Cut(std::string_view text) {
  return text.substr(0, kMaxText);
}

int DrawnBytes(std::string_view text) {
  int drawn = 0;
  for (unsigned char byte : Cut(text))
    if (!IsColourByte(byte)) ++drawn;
  return drawn;
}
}  // namespace

void GraphicsScreen::DrawText(int font_number, std::string_view text, int x, int y, int foreground,
                              int background) {
  if (!fonts_.loaded()) return;
  const graphics::BitmapFont& font = fonts_.Font(font_number);
  const int scale = double_size_ ? 2 : 1;
  PointerHidden hidden(mouse_);
  for (unsigned char byte : Cut(text)) {
    if (byte <= 15) {
      foreground = byte;
      continue;
    }
    if (byte == kSwapColours) {
      std::swap(foreground, background);
      continue;
    }
    const std::uint8_t* glyph = font.Glyph(byte);
    for (int row = 0; row < font.height_px; ++row) {
      for (int col = 0; col < 8; ++col) {
        const int colour = (glyph[row] >> (7 - col)) & 1 ? foreground : background;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx)
            PutPixel(x + col * scale + dx, y + row * scale + dy, colour);
      }
    }
    x += font.advance_px * scale;
  }
}

void GraphicsScreen::DrawPaddedText(int font, std::string_view text, int x, int y, int min_length,
                                    int foreground, int background) {
  std::string padded(Cut(text));
  for (int drawn = DrawnBytes(padded); drawn < min_length && padded.size() < kMaxText; ++drawn)
    padded.push_back(' ');
  DrawText(font, padded, x, y, foreground, background);
}

void GraphicsScreen::DrawNumber(int font, long number, int x, int y, int width,
                                bool keep_leading_blanks, int foreground, int background) {
  std::string digits = std::to_string(number);
  if (keep_leading_blanks && static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  DrawText(font, digits, x, y, foreground, background);
}

int GraphicsScreen::TextWidth(int font, std::string_view text) const {
  return DrawnBytes(text) * fonts_.Font(font).advance_px * (double_size_ ? 2 : 1);
}

int GraphicsScreen::LineHeight(int font) const {
  const int height = font == 1 ? 12 : 10;
  return double_size_ ? height * 2 : height;
}

}  // namespace browser
