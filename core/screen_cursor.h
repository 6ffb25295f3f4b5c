// The text cursor of a console's screen and the screen adapter it depends on.
//
// Cursor shapes (start and end scan line), by adapter:
//   adapter                              normal    insert
//   monochrome                           11-12     5-12
//   colour, 16-line characters           13-14     6-14
//   colour, other character heights      6-7       3-7
// Hiding sets bit 5 of the start line; showing clears it and keeps the shape.
#pragma once

#include <cstdint>

namespace core {

class Console;

// True on a colour adapter (asked of the console's screen); the flag also picks
// the default colour scheme.
bool IsColourAdapter(const Console& console);

struct CursorLines {
  std::uint8_t start;
  std::uint8_t end;
};
CursorLines NormalCursorLines(const Console& console);
CursorLines InsertCursorLines(const Console& console);

void HideCursor(Console& console);
void ShowCursor(Console& console);
void NormalCursor(Console& console);
void InsertCursor(Console& console);
bool CursorHidden(const Console& console);
// Places the cursor at column, row (1-based).
void GotoCell(Console& console, int column, int row);

}  // namespace core
