// Saved screens for windows, and the compressed screen form they are kept in.
//
// SaveScreen pushes a copy of the console's whole screen onto the console's
// stack; RestoreScreen writes the newest copy back and pops it, so a dialog leaves the screen as it
// found it. Copies are held compressed and their memory is taken from the memory budget
// (platform/memory_budget.h). When a copy cannot be had, ErrorBeep sounds and an
// empty place-holder is pushed instead: the dialog still runs, its RestoreScreen
// leaves the screen as the dialog drew it, and every outer copy stays where it was.
//
// Compressed screen image (also the form of stored screens, ShowStoredScreen):
//   offset  size  content
//   0       1     column of the image's top-left cell (1-80)
//   1       1     row of the image's top-left cell (1-25)
//   2       1     width in cells (1-80; column + width - 1 <= 80)
//   3       1     height in cells (1-25; row + height - 1 <= 25)
//   4       ...   the characters, row by row, run-length coded (below)
//   ...     ...   the attributes, row by row, run-length coded
// Run-length coding of width * height bytes, a sequence of tokens:
//   token 0x00-0x7F   the next token + 1 bytes are taken as they are
//   token 0x80-0xFF   the next byte stands (token - 0x80 + 6) times (6-133)
// Every run of 6 or more equal bytes is coded as a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/textscreen.h"

namespace core {

class Console;

using CompressedScreen = std::vector<std::uint8_t>;

// Run-length coding of a byte stream, and back. ExpandRuns appends exactly count
// bytes to *out and advances *pos; false (with *out unspecified) when the input
// ends early or a run would overshoot count.
void CompressRuns(const std::uint8_t* bytes, std::size_t count, CompressedScreen* out);
bool ExpandRuns(const std::uint8_t* data, std::size_t size, std::size_t* pos, std::size_t count,
                std::vector<std::uint8_t>* out);

// The image of the cells (column, row)-(column + width - 1, row + height - 1).
CompressedScreen CompressScreen(const platform::TextScreen& screen, int column, int row, int width,
                                int height);
// Writes an image onto the screen at its stored place; false (screen untouched)
// when the image is damaged: a header outside the screen, a stream cut short or
// running over, or bytes left over.
bool ExpandScreen(const std::uint8_t* data, std::size_t size, platform::TextScreen* screen);

// Window stack. SaveScreen is false when the copy could not be had (after the
// ErrorBeep); RestoreScreen is false when the place-holder of such a save, or
// nothing, was on the stack.
bool SaveScreen(Console& console);
bool RestoreScreen(Console& console);
std::size_t SavedScreens(const Console& console);
// Drops every saved copy (program end, tests).
void ClearWindowStack(Console& console);

// Puts a stored screen image onto the screen; false when it is damaged.
bool ShowStoredScreen(Console& console, const std::uint8_t* data, std::size_t size);

}  // namespace core
