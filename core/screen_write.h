// Direct writes into the text screen of a console: characters with their
// attribute, attributes alone, boxes and shadows. Positions are 1-based columns
// 1-80 and rows 1-25. None of these moves the cursor. Callers keep within the
// screen; a cell that would fall outside it is dropped rather than written, so a
// caller's slip cannot corrupt memory.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"

namespace core {

class Console;

// Each character of text with colour into consecutive cells from column, row.
void WriteAt(Console& console, int column, int row, std::uint8_t colour, std::string_view text);
// The text followed by blanks up to width; a longer text is written whole with
// one blank after it.
void WriteField(Console& console, int column, int row, int width, std::uint8_t colour,
                std::string_view text);
// The value as decimal text right-aligned in width (with trim: leading blanks
// removed), then WriteField with that width.
void WriteNumber(Console& console, int column, int row, std::uint8_t colour, std::int32_t value,
                 int width, bool trim);
// Sets the attribute of count consecutive cells; the characters stay.
void PaintAttr(Console& console, int column, int row, std::uint8_t colour, int count);
// Every cell blank in colour.
void ClearScreen(Console& console, std::uint8_t colour = 0x07);

// Box characters in the order top-left, top-right, horizontal, vertical,
// bottom-left, bottom-right: style 0 single lines, style 1 double lines.
constexpr char kBoxStyles[2][6] = {{'\xDA', '\xBF', '\xC4', '\xB3', '\xC0', '\xD9'},
                                   {'\xC9', '\xBB', '\xCD', '\xBA', '\xC8', '\xBC'}};
constexpr char kShadeCharacter = '\xB0';

// The frame of a box of width x height cells at column, row; with fill the inner
// cells become blanks in colour.
void DrawBox(Console& console, int style, int column, int row, int width, int height,
             std::uint8_t colour, bool fill);
// The shadow of the window (x, y)-(x2, y2): row y2 + 1 from column x + 1 to x2 and
// column x2 + 1 from row y + 1 to y2 + 1 become the shade character in the shadow
// colour.
void DrawShadow(Console& console, int x, int y, int x2, int y2);

}  // namespace core
