// The text screen as a file (--screen-dump, tests): the 25 rows as UTF-8 text,
// then a blank line, then the attributes as 25 rows of 80 two-digit hex numbers
// without separators (background digit first), then a line "cursor COL ROW
// START END" with the cursor position and shape (START with bit 5 set: hidden).
#pragma once

#include <string>

#include "platform/textscreen.h"

namespace core {

std::string DumpScreen(const platform::TextScreen& screen);
// One row as UTF-8 text, trailing blanks kept.
std::string RowUtf8(const platform::TextScreen& screen, int row);

}  // namespace core
