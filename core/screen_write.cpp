#include "core/screen_write.h"

#include <string>

#include "core/colour_roles.h"
#include "core/console.h"
#include "platform/textscreen.h"

namespace core {
namespace {

bool OnScreen(int column, int row) {
  return column >= 1 && column <= platform::kScreenColumns && row >= 1 &&
         row <= platform::kScreenRows;
}

void Put(Console& console, int column, int row, char character, std::uint8_t colour) {
  if (!OnScreen(column, row)) return;
  platform::Cell& cell = console.screen().At(column, row);
  cell.character = static_cast<std::uint8_t>(character);
  cell.attribute = colour;
}

}  // namespace

void WriteAt(Console& console, int column, int row, std::uint8_t colour, std::string_view text) {
  for (char c : text) Put(console, column++, row, c, colour);
}

void WriteField(Console& console, int column, int row, int width, std::uint8_t colour,
                std::string_view text) {
  WriteAt(console, column, row, colour, text);
  int length = static_cast<int>(text.size());
  int blanks = length <= width ? width - length : 1;  // a text of the full width ends there
  WriteAt(console, column + length, row, colour,
          std::string(static_cast<std::size_t>(blanks), ' '));
}

void WriteNumber(Console& console, int column, int row, std::uint8_t colour, std::int32_t value,
                 int width, bool trim) {
  std::string digits = std::to_string(value);
  if (!trim && static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  WriteField(console, column, row, width, colour, digits);
}

void PaintAttr(Console& console, int column, int row, std::uint8_t colour, int count) {
  for (int i = 0; i < count; ++i)
    if (OnScreen(column + i, row)) console.screen().At(column + i, row).attribute = colour;
}

void ClearScreen(Console& console, std::uint8_t colour) {
  for (platform::Cell& cell : console.screen().cells()) cell = {' ', colour};
}

void DrawBox(Console& console, int style, int column, int row, int width, int height,
             std::uint8_t colour, bool fill) {
  if (width < 2 || height < 2) return;
  const char* box = kBoxStyles[style == 1 ? 1 : 0];
  int right = column + width - 1;
  int bottom = row + height - 1;
  std::string line(static_cast<std::size_t>(width - 2), box[2]);
  Put(console, column, row, box[0], colour);
  WriteAt(console, column + 1, row, colour, line);
  Put(console, right, row, box[1], colour);
  for (int y = row + 1; y < bottom; ++y) {
    Put(console, column, y, box[3], colour);
    if (fill) WriteAt(console, column + 1, y, colour, std::string(line.size(), ' '));
    Put(console, right, y, box[3], colour);
  }
  Put(console, column, bottom, box[4], colour);
  WriteAt(console, column + 1, bottom, colour, line);
  Put(console, right, bottom, box[5], colour);
}

void DrawShadow(Console& console, int x, int y, int x2, int y2) {
  std::uint8_t colour = ColourOf(console, Role::kShadow);
  for (int column = x + 1; column <= x2; ++column)
    Put(console, column, y2 + 1, kShadeCharacter, colour);
  for (int row = y + 1; row <= y2 + 1; ++row) Put(console, x2 + 1, row, kShadeCharacter, colour);
}

}  // namespace core
