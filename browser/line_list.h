// The view window's line list: at most 78 lines of up to 80 bytes (colour bytes
// 0-15 included), shown in pages of 26 lines.
//
// A highlighted part is written as: highlight colour byte, the text, text colour
// byte. Some lists keep an entry on one page: before storing an entry of n lines
// they store empty lines until the entry no longer crosses a page boundary.
#pragma once

#include <array>
#include <string_view>

#include "core/text.h"

namespace browser {

constexpr int kListLines = 78;
constexpr int kPageLines = 26;

class LineList {
 public:
  void Clear();
  // Stores a line; false when the list is full (the 79th line is not stored).
  bool Store(std::string_view line);
  bool Full() const { return count_ >= kListLines; }
  // Empty lines until an entry of n lines fits on one page, then nothing.
  void KeepTogether(int n);
  int count() const { return count_; }
  // Line i, 1-based; empty beyond the count.
  const core::Text& line(int i) const;
  // Pages = 1 when the list is empty, else (last non-empty line - 1) div 26 + 1.
  int Pages() const;
  int LastNonEmptyLine() const;

 private:
  std::array<core::Text, kListLines> lines_{};
  int count_ = 0;
};

// The page being shown and the moves between pages.
struct PageCursor {
  int page = 1;
  int first_line = 1;
  // Previous page: only when the first line is above 1.
  bool Previous();
  // Next page: only when the line count reaches past this page.
  bool Next(int line_count);
};

// A year difference that counts as an anniversary of an event.
bool IsAnniversary(int years);

// The progress indicator's characters; one step per stored line.
class ProgressSpinner {
 public:
  char Step();
  char Current() const;

 private:
  int position_ = 0;
};

// Removes the colour bytes (0-15) of a line.
core::Text StripColourBytes(std::string_view line);

}  // namespace browser
