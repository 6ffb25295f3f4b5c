// A help screen for tests: an 80 x 25 cell buffer with a stack of saved copies,
// a script of command codes, and a log of waits and key help lines.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "help/help_screen.h"
#include "help/help_view.h"

namespace help::testing {

class FakeHelpScreen : public HelpScreen {
 public:
  struct Cell {
    char character = ' ';
    std::uint8_t colour = 0x07;
    bool operator==(const Cell&) const = default;
  };
  using Cells = std::array<std::array<Cell, 80>, 25>;

  explicit FakeHelpScreen(std::vector<int> commands)
      : commands_(commands.begin(), commands.end()) {}

  void SaveScreen() override { saved_.push_back(cells); }
  void RestoreScreen() override {
    if (saved_.empty()) return;
    cells = saved_.back();
    saved_.pop_back();
  }
  void WriteAt(int column, int row, std::uint8_t colour, const core::Text& text) override {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int x = column + static_cast<int>(i);
      if (row < 1 || row > 25 || x < 1 || x > 80) {
        ++writes_outside;
        continue;
      }
      cells[row - 1][x - 1] = {text[i], colour};
    }
  }
  void ShowKeys(int number) override { keys_shown.push_back(number); }
  void Wait(int duration_ms) override { waits_ms.push_back(duration_ms); }
  int ReadCommand() override {
    ++reads;
    if (commands_.empty()) return command::kEsc;  // a test that runs out of keys leaves help
    const int next = commands_.front();
    commands_.pop_front();
    return next;
  }

  // The characters of a row from column (1-based), count cells.
  std::string Row(int row, int column = 1, int count = 80) const {
    std::string out;
    for (int x = column; x < column + count && x <= 80; ++x) out += cells[row - 1][x - 1].character;
    return out;
  }
  std::uint8_t ColourAt(int column, int row) const { return cells[row - 1][column - 1].colour; }
  // The first row (1-based) holding text, 0 when none.
  int FindRow(const std::string& text) const {
    for (int row = 1; row <= 25; ++row) {
      if (Row(row).find(text) != std::string::npos) return row;
    }
    return 0;
  }
  std::size_t saved_depth() const { return saved_.size(); }

  Cells cells{};
  std::vector<int> waits_ms;
  std::vector<int> keys_shown;
  int writes_outside = 0;
  int reads = 0;

 private:
  std::deque<int> commands_;
  std::vector<Cells> saved_;
};

}  // namespace help::testing
