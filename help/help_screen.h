// The few text-screen services the help viewer draws and reads keys with. The
// sheet printer passes an adapter over its text screen; tests pass a cell buffer.
// Positions are 1-based columns 1..80 and rows 1..25; the viewer keeps every
// write inside the screen.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace help {

// Attributes (background * 16 + foreground) of the help window's parts; the
// caller takes them from its colour roles when help is opened.
struct HelpColours {
  std::uint8_t window = 0x70;              // empty rows of the window
  std::uint8_t title = 0x1F;               // title row
  std::uint8_t frame = 0x70;               // border and separator
  std::uint8_t text = 0x70;                // ordinary text
  std::uint8_t colour1 = 0x74;             // passages marked 1
  std::uint8_t colour2 = 0x71;             // passages marked 2
  std::uint8_t colour3 = 0x7E;             // passages marked 3
  std::uint8_t selected_reference = 0x1E;  // references of the selected line
  std::uint8_t reference = 0x7C;           // all other references
  std::uint8_t shadow = 0x08;              // window shadow
  std::uint8_t status = 0x70;              // status line (error messages)
};

class HelpScreen {
 public:
  virtual ~HelpScreen() = default;
  virtual void SaveScreen() = 0;
  virtual void RestoreScreen() = 0;
  // Characters and one attribute into consecutive cells of a row.
  virtual void WriteAt(int column, int row, std::uint8_t colour, const core::Text& text) = 0;
  // One of the key help lines of the status line (3: index, 4: topic view).
  virtual void ShowKeys(int number) = 0;
  virtual void Wait(int duration_ms) = 0;
  // The next command code from the key reader.
  virtual int ReadCommand() = 0;
};

}  // namespace help
