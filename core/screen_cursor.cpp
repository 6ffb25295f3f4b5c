#include "core/screen_cursor.h"

#include "platform/textscreen.h"

namespace core {

bool IsColourAdapter() {
  return platform::CurrentTextScreen().colour_adapter();
}

CursorLines NormalCursorLines() {
  const platform::TextScreen& screen = platform::CurrentTextScreen();
  if (!screen.colour_adapter()) return {11, 12};
  if (screen.character_height() == 16) return {13, 14};
  return {6, 7};
}

CursorLines InsertCursorLines() {
  const platform::TextScreen& screen = platform::CurrentTextScreen();
  CursorLines normal = NormalCursorLines();
  int above = !screen.colour_adapter() ? 6 : screen.character_height() == 16 ? 7 : 3;
  return {static_cast<std::uint8_t>(normal.start - above), normal.end};
}

void HideCursor() {
  platform::TextScreen& screen = platform::CurrentTextScreen();
  screen.SetCursorShape(screen.cursor_start_line() | platform::kCursorHiddenBit,
                        screen.cursor_end_line());
}

void ShowCursor() {
  platform::TextScreen& screen = platform::CurrentTextScreen();
  screen.SetCursorShape(screen.cursor_start_line() & ~platform::kCursorHiddenBit & 0xFF,
                        screen.cursor_end_line());
}

void NormalCursor() {
  CursorLines lines = NormalCursorLines();
  platform::CurrentTextScreen().SetCursorShape(lines.start, lines.end);
}

void InsertCursor() {
  CursorLines lines = InsertCursorLines();
  platform::CurrentTextScreen().SetCursorShape(lines.start, lines.end);
}

bool CursorHidden() {
  return platform::CurrentTextScreen().cursor_hidden();
}

void GotoCell(int column, int row) {
  platform::CurrentTextScreen().SetCursorPosition(column, row);
}

}  // namespace core
