// The 80 x 25 text screen: a cell buffer that stands in for the text-mode video
// memory, plus the cursor. Core code writes cells directly, as into video memory;
// the backend of the run's machine (platform/machine.h) decides how the cells
// reach the user (a terminal) or a test (the headless screen, whose cells are
// read back or dumped).
//
// Positions are 1-based: columns 1-80, rows 1-25. A cell holds a code page 437
// character and an attribute byte (background * 16 + foreground). The cursor has
// a shape given as start and end scan line; bit 5 of the start line hides it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr int kScreenCells = kScreenColumns * kScreenRows;
constexpr std::uint8_t kCursorHiddenBit = 0x20;

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

using CellGrid = std::array<Cell, kScreenCells>;

class TextScreen {
 public:
  virtual ~TextScreen() = default;

  // Cell at column, row (1-based). Callers keep within the screen.
  Cell& At(int column, int row) { return cells_[Index(column, row)]; }
  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
  CellGrid& cells() { return cells_; }
  const CellGrid& cells() const { return cells_; }

  void SetCursorPosition(int column, int row) {
    cursor_column_ = column;
    cursor_row_ = row;
  }
  void SetCursorShape(std::uint8_t start_line, std::uint8_t end_line) {
    cursor_start_line_ = start_line;
    cursor_end_line_ = end_line;
  }
  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_; }
  std::uint8_t cursor_start_line() const { return cursor_start_line_; }
  std::uint8_t cursor_end_line() const { return cursor_end_line_; }
  bool cursor_hidden() const { return (cursor_start_line_ & kCursorHiddenBit) != 0; }

  // What the adapter reports: a colour adapter (else monochrome) and the height
  // of a character in scan lines (16 on the usual colour adapter).
  virtual bool colour_adapter() const = 0;
  virtual int character_height() const = 0;

  // Brings the cells and the cursor to the user. The headless screen does nothing.
  virtual void Present() {}

 private:
  static int Index(int column, int row) { return (row - 1) * kScreenColumns + (column - 1); }

  CellGrid cells_{};
  int cursor_column_ = 1;
  int cursor_row_ = 1;
  std::uint8_t cursor_start_line_ = 13;
  std::uint8_t cursor_end_line_ = 14;
};

// A screen held only in memory: what tests read and --screen-dump writes.
class HeadlessTextScreen : public TextScreen {
 public:
  explicit HeadlessTextScreen(bool colour_adapter = true, int character_height = 16)
      : colour_(colour_adapter), character_height_(character_height) {}
  bool colour_adapter() const override { return colour_; }
  int character_height() const override { return character_height_; }

 private:
  bool colour_;
  int character_height_;
};

// The characters of one row as code page 437 bytes (80 of them).
std::string RowText(const TextScreen& screen, int row);

}  // namespace platform
