#include "core/screen_cursor.h"

#include "core/console.h"

namespace core {

bool IsColourAdapter(const Console& console) {
  return console.screen().colour_adapter();
}

CursorLines NormalCursorLines(const Console& console) {
  const platform::TextScreen& screen = console.screen();
  if (!screen.colour_adapter()) return {11, 12};
  if (screen.character_height() == 16) return {13, 14};
  return {6, 7};
}

CursorLines InsertCursorLines(const Console& console) {
  const platform::TextScreen& screen = console.screen();
  CursorLines normal = NormalCursorLines(console);
  int above = !screen.colour_adapter() ? 6 : screen.character_height() == 16 ? 7 : 3;
  return {static_cast<std::uint8_t>(normal.start - above), normal.end};
}

void HideCursor(Console& console) {
  platform::TextScreen& screen = console.screen();
  screen.SetCursorShape(screen.cursor_start_line() | platform::kCursorHiddenBit,
                        screen.cursor_end_line());
}

void ShowCursor(Console& console) {
  platform::TextScreen& screen = console.screen();
  screen.SetCursorShape(screen.cursor_start_line() & ~platform::kCursorHiddenBit & 0xFF,
                        screen.cursor_end_line());
}

void NormalCursor(Console& console) {
  CursorLines lines = NormalCursorLines(console);
  console.screen().SetCursorShape(lines.start, lines.end);
}

void InsertCursor(Console& console) {
  CursorLines lines = InsertCursorLines(console);
  console.screen().SetCursorShape(lines.start, lines.end);
}

bool CursorHidden(const Console& console) {
  return console.screen().cursor_hidden();
}

void GotoCell(Console& console, int column, int row) {
  console.screen().SetCursorPosition(column, row);
}

}  // namespace core
