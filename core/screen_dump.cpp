#include "core/screen_dump.h"

#include "base/cp437.h"

namespace core {

namespace {
void AppendUtf8(std::string& out, char32_t glyph) {
  if (glyph < 0x80) {
    out += static_cast<char>(glyph);
  } else if (glyph < 0x800) {
    out += static_cast<char>(0xC0 | (glyph >> 6));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (glyph >> 12));
    out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  }
}
}  // namespace

// Every cell shows its glyph, the pictures of the control bytes included.
std::string RowUtf8(const platform::TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= platform::kScreenColumns; ++column)
    AppendUtf8(text, base::Cp437Glyph(screen.At(column, row).character));
  return text;
}

std::string DumpScreen(const platform::TextScreen& screen) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int row = 1; row <= platform::kScreenRows; ++row) out += RowUtf8(screen, row) + "\n";
  out += "\n";
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      std::uint8_t attribute = screen.At(column, row).attribute;
      out += kHex[attribute >> 4];
      out += kHex[attribute & 15];
    }
    out += "\n";
  }
  out += "cursor " + std::to_string(screen.cursor_column()) + " " +
         std::to_string(screen.cursor_row()) + " " + std::to_string(screen.cursor_start_line()) +
         " " + std::to_string(screen.cursor_end_line()) + "\n";
  return out;
}

}  // namespace core
