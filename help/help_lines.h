// Breaking a decoded help topic into screen lines.
//
// Bytes of a decoded topic:
//   13           ends the line
//   9            tab (stops below)
//   1, 2, 3      start or end a passage in help colour 1, 2 or 3 (no column)
//   5            starts or ends a reference passage (no column)
//   4 lo hi      the hidden target topic of a reference, low byte first; the
//                two target bytes are taken as they are, whatever their value
//   6 d[d[d]]    the one character with that decimal code (one column)
//   other        a character of one column
// Lines keep these bytes; they hold at most 76 columns (further characters are
// dropped) and at most 255 bytes.
//
// Tab stops: each topic starts with none and remembers up to 8. A tab at column
// c proposes c + 5; a remembered stop within 8 of the proposal is used instead,
// otherwise the proposal is remembered. The text goes on at the stop's column:
// blanks fill up to it, or the line is cut back to it when the stop lies left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace help {

inline constexpr std::size_t kMaxLineColumns = 76;
inline constexpr std::size_t kMaxLineBytes = 255;
inline constexpr std::size_t kMaxTabStops = 8;
// Bookkeeping bytes a line costs besides its text.
inline constexpr std::size_t kLineOverheadBytes = 8;

namespace mark {
inline constexpr char kColour1 = '\x01';
inline constexpr char kColour2 = '\x02';
inline constexpr char kColour3 = '\x03';
inline constexpr char kTarget = '\x04';
inline constexpr char kReference = '\x05';
inline constexpr char kCharCode = '\x06';
inline constexpr char kTab = '\x09';
inline constexpr char kLineEnd = '\x0D';
}  // namespace mark

struct HelpLine {
  std::string raw;           // the line's bytes, marks included
  std::size_t columns = 0;   // width on the screen
  int reference_topic = -1;  // target of the line's first reference, -1 = none
  bool cut = false;          // characters were dropped (at the end or by a tab)
};

struct HelpLines {
  std::vector<HelpLine> lines;
  std::size_t memory_bytes = 0;  // what the kept lines cost
  std::size_t dropped = 0;       // lines left out for lack of memory
};

// Builds the lines of a decoded topic. A line is kept only while at least its
// length + 8 bytes remain of free_bytes; a line that does not fit is dropped.
HelpLines BuildHelpLines(std::string_view decoded, std::size_t free_bytes);

// The character a 6-mark at raw[pos] stands for, and how many bytes the mark
// and its digits take (at least 1). At most three digits, value at most 255.
struct CharCode {
  char character;
  bool has_digits;
  std::size_t size_bytes;
};
CharCode ReadCharCode(std::string_view raw, std::size_t pos);

}  // namespace help
